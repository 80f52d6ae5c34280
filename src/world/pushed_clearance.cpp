#include "world/pushed_clearance.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/physics.h"
#include "engine/render/render.h"

namespace game {

namespace {

// Room kept between the pushed thing and a solid, and the least of a step looked ahead.
constexpr float kRoom = 0.05f;
constexpr float kLeastLook = 0.05f;
// Only a push with the cart leading is held back: stepping aside, she swings it round instead.
constexpr float kLeading = 0.2f;

bool Under(const engine::Collider* c, const engine::Node& her) {
  for (const engine::Node* n = c ? &c->node() : nullptr; n; n = n->parent())
    if (n == &her) return true;
  return false;
}

}  // namespace

glm::vec3 KeepPushedClear(const engine::Node& her, const engine::Node& pushed, glm::vec3 direction, float step) {
  const auto* box = pushed.Get<engine::MeshRenderer>();
  if (!box || !pushed.shownInTree()) return direction;
  const engine::Transform& t = pushed.transform();
  const glm::vec3 centre = t.TransformPoint(box->offset);
  const glm::vec3 half = box->size * glm::abs(t.lossyScale()) * 0.5f;
  glm::vec3 side = t.right(), ahead = t.forward();
  side.y = ahead.y = 0;
  if (glm::length(side) < 1e-4f || glm::length(ahead) < 1e-4f) return direction;
  side = glm::normalize(side);
  ahead = glm::normalize(ahead);
  // A ball as wide as the box's narrower side, swept from its middle out to the box's rim the
  // way she moves and a step beyond.
  const float radius = std::min(half.x, half.z);
  for (int pass = 0; pass < 2; ++pass) {
    const float length = glm::length(direction);
    if (length < 1e-4f) return direction;
    const glm::vec3 way = direction / length;
    if (glm::dot(way, ahead) < kLeading) return direction;
    const float rim = std::abs(glm::dot(way, side)) * half.x + std::abs(glm::dot(way, ahead)) * half.z;
    const float reach = std::max(rim - radius, 0.f) + std::max(step * length, kLeastLook) + kRoom;
    engine::Physics::RayHit hit;
    if (!engine::Physics::CastSphere(centre, radius, way, reach, engine::LayerMask::kEverything, &hit) ||
        Under(hit.collider, her))
      return direction;
    glm::vec3 n = hit.normal;
    n.y = 0;
    if (glm::length(n) < 1e-4f) return direction;
    n = glm::normalize(n);
    const float into = glm::dot(direction, n);
    if (into >= 0) return direction;
    // Along the solid's face: the part pressing into it goes; pressed again, it stops.
    direction -= n * into;
    if (pass == 1) return glm::vec3(0);
  }
  return direction;
}

}  // namespace game
