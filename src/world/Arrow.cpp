#include "world/Arrow.h"

#include <glm/geometric.hpp>

namespace game {

KEL_DEFINE_TYPE(Arrow)
void Arrow::Reflect(engine::TypeBuilder<Arrow>& r) { r.KEL_FIELD(Target).KEL_FIELD(pos); }

void Arrow::OnBegin() { Agent = Get<engine::PathAgent>(); }

namespace {

constexpr float kCornerBehind = 0.25f;  // a route corner this close to her feet is already reached

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// The character that carries the anchor: the arrow floats at head height, but the route starts at
// her feet. Planned from the floating point, the start would snap to whichever floor lies nearest
// the head, which under the upper storey is the floor above her.
const engine::Node* Carrier(const engine::Node* anchor) {
  while (anchor->parent()) anchor = anchor->parent();
  return anchor;
}

}  // namespace

void PointArrowAt(engine::Node* node) { engine::FindComponent<Arrow>()->Target = node; }

void Arrow::OnFrame() {
  if (Agent && Target) {
    const glm::vec3 goal = Target->transform().position();
    // The route every frame, so it follows a target that moves; the polygons it crosses are kept
    // while she stays on the same one and the target stands still.
    glm::vec3 corner{0};
    bool planned = false;
    if (pos) {
      const glm::vec3 feet = Carrier(pos)->transform().position();
      const engine::NavRoute& route = route_.plan(feet, goal);
      for (const glm::vec3& c : route.corners)
        if (Flat(c, feet) > kCornerBehind) {
          corner = c;
          planned = true;
          break;
        }
      if (!planned && !route.corners.empty()) {
        corner = route.corners.back();
        planned = true;
      }
    }
    if (!planned) {
      Agent->SetDestination(goal);
      corner = Agent->steeringTarget();
    }
    // Face the next corner level with the arrow: it floats at head height while the route lies on
    // the floor, and a tilted arrow reads as "down" rather than "that way".
    const glm::vec3 here = transform().position();
    corner.y = here.y;
    // Turned already, from here to this corner, and nothing has turned it since: facing it again
    // would give the very same rotation.
    const bool facing = looked_ && corner == lookedAt_ && here == lookedFrom_ && transform().rotation() == lookedRotation_;
    if (!facing && glm::distance(corner, here) > 1e-4f) {
      transform().LookAt(corner);
      looked_ = true;
      lookedAt_ = corner;
      lookedFrom_ = here;
      lookedRotation_ = transform().rotation();
    }
  }
  if (pos) {
    const glm::vec3 here = transform().position();
    const glm::vec3 anchor = pos->transform().position();
    const glm::vec3 gap = anchor - here;
    const float length = glm::length(gap);
    if (length >= 1e-5f)
      transform().setPosition(length <= kCatchUpPerFrame ? anchor : here + gap / length * kCatchUpPerFrame);
  }
}

}  // namespace game
