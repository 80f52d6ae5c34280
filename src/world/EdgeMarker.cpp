/*
 * Projects the arrow's target to screen pixels each late frame and asks Place whether it lies off
 * the screen. If so, Place gives a point on the rim and an angle, which pose the marker; otherwise
 * the marker is hidden. Place works purely in pixels, so OnLateFrame multiplies the insets by the
 * canvas scale and divides the resulting offset by it.
 */
#include "world/EdgeMarker.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/screen.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "world/Arrow.h"

namespace game {

KEL_DEFINE_TYPE(EdgeMarker)
void EdgeMarker::Reflect(engine::TypeBuilder<EdgeMarker>& r) { r.KEL_FIELD(marker).KEL_FIELD(controls); }

bool EdgeMarker::Place(glm::vec2 size, glm::vec2 seen, bool behind, float inset, float topInset, glm::vec2* at,
                       float* turn) {
  const glm::vec2 centre = size * 0.5f;
  glm::vec2 way = seen - centre;
  if (!behind && seen.x >= 0 && seen.y >= 0 && seen.x <= size.x && seen.y <= size.y) return false;
  // Behind the camera the projection comes out mirrored through the centre.
  if (behind) way = -way;
  if (glm::length(way) < 1e-3f) way = {0, -1};  // straight behind: turn round
  // The rim the marker runs along: the screen less its insets.
  const float halfWidth = std::max(centre.x - inset, 1.f);
  const float up = std::max(centre.y - topInset, 1.f), down = std::max(centre.y - inset, 1.f);
  // The scale that brings the line to each side; the smaller belongs to the side met first. On a
  // 1920 by 1080 screen with inset 90 and a target at (2880, 540), way is (1920, 0), sx is 870 /
  // 1920, and the marker lands at (1830, 540) with turn 0. Here 1e30 rules out the sides the line
  // runs parallel to.
  const float sx = std::abs(way.x) > 1e-6f ? halfWidth / std::abs(way.x) : 1e30f;
  const float sy = std::abs(way.y) > 1e-6f ? (way.y > 0 ? up : down) / std::abs(way.y) : 1e30f;
  *at = centre + way * std::min(sx, sy);
  *turn = glm::degrees(std::atan2(way.y, way.x));
  return true;
}

void EdgeMarker::OnLateFrame() {
  if (!marker) return;
  const Arrow* arrow = engine::FindComponent<Arrow>();
  const engine::Camera* cam = engine::Camera::main();
  bool show = arrow && arrow->Target && cam && !cam->orthographic && (!controls || controls->shownInTree());
  glm::vec2 at{0};
  float turn = 0;
  if (show) {
    const auto* canvas = node().GetAbove<engine::Canvas>();
    const float units = canvas ? canvas->scaleFactor() : 1.f;
    const glm::vec3 seen = cam->WorldToScreen(arrow->Target->transform().position());
    show = Place(engine::Screen::size(), glm::vec2(seen), seen.z <= 0, kInset * units, kTopInset * units, &at, &turn);
    if (show) {
      auto* rect = marker->Get<engine::LayoutRect>();
      const auto* parent = Get<engine::LayoutRect>();
      if (rect && parent) rect->anchoredPosition = (at - parent->screenRect().center()) / units;
      marker->transform().setLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 0, 1)));
    }
  }
  if (marker->shownSelf() != show) marker->SetShown(show);
}

}  // namespace game
