#include "world/camera_clearance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>

namespace game {

namespace {

// Room between the near plane and a wall, so a wall met at a slant or a cast's own tolerance does
// not bring the two together.
constexpr float kBallSpare = 0.06f;

bool IsHers(const engine::Physics::RayHit& hit, const engine::Node* her) {
  if (!her || !hit.collider) return false;
  for (const engine::Node* n = &hit.collider->node(); n; n = n->parent())
    if (n == her) return true;
  return false;
}

// Her capsule as the world holds it: the ends of its middle segment and its radius.
struct Capsule {
  const engine::CapsuleCollider* collider = nullptr;
  glm::vec3 low{0}, high{0};
  float radius = 0;
};

Capsule CapsuleOf(const engine::Node& her) {
  Capsule c;
  const auto* capsule = her.Get<engine::CapsuleCollider>();
  if (!capsule) return c;
  const engine::Transform& t = her.transform();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  c.radius = capsule->radius * std::max(scale.x, scale.z);
  const float half = std::max(0.0f, capsule->height * scale.y * 0.5f - c.radius);
  const glm::vec3 centre = t.TransformPoint(capsule->center);
  c.low = centre - t.up() * half;
  c.high = centre + t.up() * half;
  c.collider = capsule;
  return c;
}

// How far `point` is from the capsule's surface (below 0 inside it).
float Gap(const Capsule& c, glm::vec3 point) {
  const glm::vec3 axis = c.high - c.low;
  const float axis2 = glm::dot(axis, axis);
  const float along = axis2 > 0 ? std::clamp(glm::dot(point - c.low, axis) / axis2, 0.0f, 1.0f) : 0.0f;
  return glm::length(point - (c.low + axis * along)) - c.radius;
}

// Her capsule as rays from `eye` meet it, when they would: ray tests against round bodies are the
// costly ones in the physics library, and every ray here ends inside her, so it is met here
// instead, exactly, and the rays pass through it. None when the world would not meet it: a ray
// starting in a body or touching it (within a hair, more than the world's own probe of where a
// ray starts) passes through it there too.
Capsule RaysMeet(const engine::Node* her, glm::vec3 eye, std::uint32_t mask) {
  constexpr float kHair = 0.002f;
  if (!her) return {};
  const Capsule c = CapsuleOf(*her);
  const engine::CapsuleCollider* capsule = c.collider;
  if (!capsule || capsule->isTrigger || !capsule->isShownAndEnabled() || !her->shownInTree() ||
      capsule->direction != engine::CapsuleDirection::Y || (mask & engine::physics::layerBit(her->layer)) == 0 ||
      engine::PhysicsSystem::bodyOf(*capsule) == engine::physics::kNoBody || Gap(c, eye) <= kHair)
    return {};
  return c;
}

// How far along the ray from `o` (unit `d`, outside the capsule) it enters the capsule; infinity
// when it passes by. A capsule is a cylinder and two balls: it is entered where the first of them is.
float Entry(glm::vec3 o, glm::vec3 d, const Capsule& c) {
  const glm::vec3 axis = c.high - c.low;
  const float axis2 = glm::dot(axis, axis);
  const float r2 = c.radius * c.radius;
  float best = std::numeric_limits<float>::infinity();
  for (const glm::vec3& ball : {c.low, c.high}) {
    const glm::vec3 oc = o - ball;
    const float b = glm::dot(d, oc), h = b * b - (glm::dot(oc, oc) - r2);
    if (h >= 0 && -b - std::sqrt(h) >= 0) best = std::min(best, -b - std::sqrt(h));
  }
  const glm::vec3 oa = o - c.low;
  const float bard = glm::dot(axis, d), baoa = glm::dot(axis, oa);
  const float a = axis2 - bard * bard;
  if (a > 1e-8f * axis2) {
    const float b = axis2 * glm::dot(d, oa) - baoa * bard;
    const float cc = axis2 * glm::dot(oa, oa) - baoa * baoa - r2 * axis2;
    const float h = b * b - a * cc;
    if (h >= 0) {
      const float t = (-b - std::sqrt(h)) / a;
      const float y = baoa + t * bard;
      if (t >= 0 && y > 0 && y < axis2) best = std::min(best, t);
    }
  }
  return best;
}

}  // namespace

float CameraBallRadius(const engine::Camera& camera) {
  const float z = camera.nearClipPlane;
  const float halfH = std::tan(glm::radians(camera.fieldOfView) * 0.5f) * z;
  const float halfW = halfH * camera.aspect();
  return std::sqrt(z * z + halfH * halfH + halfW * halfW) + kBallSpare;
}

FigurePoints FigureOf(const engine::Node& her) {
  const engine::Transform& t = her.transform();
  return {{t.TransformPoint({0, 1.58f, 0}), t.TransformPoint({0, 1.2f, 0}), t.TransformPoint({0, 0.75f, 0})}};
}

bool InSight(glm::vec3 eye, std::span<const glm::vec3> points, const engine::Node* her, std::uint32_t mask) {
  constexpr size_t kMost = 8;
  glm::vec3 dirs[kMost];
  float lengths[kMost];
  size_t n = 0;
  for (const glm::vec3& p : points) {
    if (n == kMost) break;
    const glm::vec3 d = p - eye;
    const float len = glm::length(d);
    if (len < 1e-4f) continue;
    dirs[n] = d / len;
    lengths[n++] = len;
  }
  if (n == 0) return true;
  float longest = 0;
  for (size_t i = 0; i < n; ++i) longest = std::max(longest, lengths[i]);
  // A ray meeting her first sees her, whatever lies past.
  const Capsule body = RaysMeet(her, eye, mask);
  std::optional<engine::Physics::RayHit> hits[kMost];
  engine::Physics::CastRays(eye, {dirs, n}, longest, mask, {hits, n}, engine::Physics::QueryTriggers::Ignore,
                            body.collider);
  for (size_t i = 0; i < n; ++i) {
    const float reach = body.collider ? std::min(lengths[i], Entry(eye, dirs[i], body)) : lengths[i];
    if (hits[i] && hits[i]->distance < reach && !IsHers(*hits[i], her)) return false;
  }
  return true;
}

float ClearReach(glm::vec3 from, glm::vec3 dir, float wanted, float radius, std::span<const glm::vec3> points,
                 const engine::Node* her, std::uint32_t mask) {
  if (!(wanted > 0)) return 0;
  engine::Physics::RayHit hit;
  float reach = wanted;
  if (engine::Physics::CastSphere(from, radius, dir, wanted, mask, &hit)) reach = std::max(0.0f, hit.distance);
  if (points.empty() || InSight(from + dir * reach, points, her, mask)) return reach;
  // Something stands between the far end and her (a shelf board, a table top): the nearest place
  // still in sight, to within a few centimetres.
  float lo = 0, hi = reach;
  for (int i = 0; i < 6; ++i) {
    const float mid = 0.5f * (lo + hi);
    (InSight(from + dir * mid, points, her, mask) ? lo : hi) = mid;
  }
  return lo;
}

float GapToCapsule(const engine::Node& her, glm::vec3 point) {
  const Capsule c = CapsuleOf(her);
  return c.collider ? Gap(c, point) : std::numeric_limits<float>::infinity();
}

}  // namespace game
