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
  std::optional<engine::Physics::RayHit> hits[kMost];
  engine::Physics::CastRays(eye, {dirs, n}, longest, mask, {hits, n});
  for (size_t i = 0; i < n; ++i)
    if (hits[i] && hits[i]->distance < lengths[i] && !IsHers(*hits[i], her)) return false;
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
  const auto* capsule = her.Get<engine::CapsuleCollider>();
  if (!capsule) return std::numeric_limits<float>::infinity();
  const engine::Transform& t = her.transform();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  const float radius = capsule->radius * std::max(scale.x, scale.z);
  const float half = std::max(0.0f, capsule->height * scale.y * 0.5f - radius);
  const glm::vec3 centre = t.TransformPoint(capsule->center);
  const glm::vec3 up = t.up();
  const float along = std::clamp(glm::dot(point - centre, up), -half, half);
  return glm::length(point - (centre + up * along)) - radius;
}

}  // namespace game
