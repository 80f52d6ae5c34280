// Ray, sphere-cast and overlap queries of World.

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/overlap_query.h"
#include "engine/physics/validate.h"
#include "engine/physics/world.h"
#include "engine/physics/world_impl.h"

namespace engine::physics {
namespace {

// "Infinitely far" casts are cut here: beyond it float fractions lose millimetre resolution.
constexpr float kMaxQueryDistance = 10000.f;

float queryDistance(float maxDistance) {
  if (std::isnan(maxDistance) || maxDistance < 0.f) {
    throw std::invalid_argument("physics: query maxDistance must be 0 or more");
  }
  return std::min(maxDistance, kMaxQueryDistance);
}

struct QueryFilter {
  std::uint32_t layerMask;
  bool hitTriggers;
  std::vector<const BodyRecord*> skipped;  // sorted by id: bodies the query starts inside

  bool accepts(const BodyRecord& record) const {
    if (!record.enabled || (layerMask & layerBit(record.layer)) == 0) return false;
    if (record.trigger && !hitTriggers) return false;
    return !std::binary_search(
        skipped.begin(), skipped.end(), &record,
        [](const BodyRecord* a, const BodyRecord* b) { return a->id < b->id; });
  }
  bool accepts(const btBroadphaseProxy* proxy) const {
    const BodyRecord* record = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return record != nullptr && accepts(*record);
  }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, const QueryFilter& queryFilter)
      : ClosestRayResultCallback(from, to), filter(queryFilter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
  const QueryFilter& filter;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, const QueryFilter& queryFilter)
      : ClosestConvexResultCallback(from, to), filter(queryFilter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
  const QueryFilter& filter;
};

// A cast that begins inside a body does not report it: a probe starting inside the player's
// own capsule, or a camera sphere starting in a wall it is backing out of, looks past it.
std::vector<const BodyRecord*> bodiesAtStart(btCollisionWorld& world, glm::vec3 centre,
                                             float radius, const QueryFilter& filter) {
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
  return overlapping(world, probe, [&filter](const BodyRecord& r) { return filter.accepts(r); });
}

// A ray's start is a point; a sphere this small stands in for it in the contact test.
constexpr float kPointProbeRadius = 1e-3f;

// What a cast needs once its arguments are checked: how far it goes, which way, and the filter
// that skips the bodies it starts inside. No value when it goes nowhere.
struct Cast {
  float distance;
  glm::vec3 dir;
  QueryFilter filter;
};

std::optional<Cast> prepareCast(btCollisionWorld& world, glm::vec3 origin, float probeRadius,
                                glm::vec3 direction, float maxDistance, std::uint32_t layerMask, bool hitTriggers) {
  const float distance = queryDistance(maxDistance);
  if (distance == 0.f) return std::nullopt;
  Cast cast{distance, glm::normalize(direction), QueryFilter{layerMask, hitTriggers, {}}};
  cast.filter.skipped = bodiesAtStart(world, origin, probeRadius, cast.filter);
  return cast;
}

}  // namespace

std::optional<Hit> World::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  std::uint32_t layerMask, bool hitTriggers) const {
  requireFinite(origin, "ray origin");
  requireDirection(direction, "ray direction");
  const auto cast = prepareCast(impl_->world, origin, kPointProbeRadius, direction, maxDistance, layerMask, hitTriggers);
  if (!cast) return std::nullopt;
  const float distance = cast->distance;
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + cast->dir * distance);
  RayCallback callback(from, to, cast->filter);
  impl_->world.rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  return Hit{recordOf(callback.m_collisionObject)->id, toGlm(callback.m_hitPointWorld),
             toGlm(callback.m_hitNormalWorld.normalized()), callback.m_closestHitFraction * distance};
}

std::optional<Hit> World::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                     float maxDistance, std::uint32_t layerMask,
                                     bool hitTriggers) const {
  requireFinite(origin, "sphere cast origin");
  requirePositive(radius, "sphere cast radius");
  requireDirection(direction, "sphere cast direction");
  const auto cast = prepareCast(impl_->world, origin, radius, direction, maxDistance, layerMask, hitTriggers);
  if (!cast) return std::nullopt;
  const float distance = cast->distance;
  const btTransform from(btQuaternion::getIdentity(), toBt(origin));
  const btTransform to(btQuaternion::getIdentity(), toBt(origin + cast->dir * distance));
  btSphereShape sphere(radius);
  SweepCallback callback(from.getOrigin(), to.getOrigin(), cast->filter);
  impl_->world.convexSweepTest(&sphere, from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  return Hit{recordOf(callback.m_hitCollisionObject)->id, toGlm(callback.m_hitPointWorld),
             toGlm(callback.m_hitNormalWorld.normalized()), callback.m_closestHitFraction * distance};
}

std::vector<BodyId> World::overlapSphere(glm::vec3 centre, float radius, std::uint32_t layerMask,
                                         bool hitTriggers) const {
  requireFinite(centre, "overlap centre");
  requirePositive(radius, "overlap radius");
  const QueryFilter filter{layerMask, hitTriggers, {}};
  std::vector<BodyId> ids;
  for (const BodyRecord* record : bodiesAtStart(impl_->world, centre, radius, filter)) {
    ids.push_back(record->id);
  }
  return ids;
}

}  // namespace engine::physics
