// Ray, sphere-cast and overlap queries of World.

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/physics/box_cast.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/overlap_query.h"
#include "engine/physics/segment_walk.h"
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
  BodyId skip = kNoBody;

  bool accepts(const BodyRecord& record) const {
    if (!record.enabled || (layerMask & layerBit(record.layer)) == 0 || record.id == skip) return false;
    return !record.trigger || hitTriggers;
  }
};

// A cast that begins inside a body does not report it: a probe starting inside the player's
// own capsule, or a camera sphere starting in a wall it is backing out of, looks past it. Only
// the bodies the cast reaches are asked, before it meets them (meeting a body it starts in is the
// costliest case of all), with a sphere of the cast's radius at its start; most are ruled out by
// their bounds, the rest by their shape's distance from it.
class StartInside {
 public:
  StartInside(btCollisionWorld& world, glm::vec3 origin, float radius)
      : world_(world), origin_(toBt(origin)), radius_(radius) {}

  bool operator()(const btCollisionObject& body) const { return sphereTouches(world_, origin_, radius_, body); }

 private:
  btCollisionWorld& world_;
  btVector3 origin_;
  btScalar radius_;
};

bool Wanted(const btBroadphaseProxy* proxy, const QueryFilter& filter, const StartInside& startInside) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const BodyRecord* record = recordOf(object);
  return record != nullptr && filter.accepts(*record) && !startInside(*object);
}

// One ray of a cast and the nearest hit it has met so far.
struct RayProbe {
  btVector3 from{0, 0, 0}, to{0, 0, 0};
  btCollisionWorld::ClosestRayResultCallback nearest{from, to};

  void aim(const btVector3& start, const btVector3& end) {
    from = start;
    to = end;
    nearest.m_rayFromWorld = from;
    nearest.m_rayToWorld = to;
  }

  // Meets `object` if it comes nearer than anything met so far.
  void meet(btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to), &object, shape,
                                      object.getWorldTransform(), nearest);
      return;
    }
    const auto hit = castAtBox(object.getWorldTransform(),
                               static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), 0, 0, from, to);
    if (hit && hit->fraction < nearest.m_closestHitFraction) {
      nearest.m_closestHitFraction = hit->fraction;
      nearest.m_collisionObject = &object;
      nearest.m_hitPointWorld = hit->point;
      nearest.m_hitNormalWorld = hit->normal;
    }
  }
};

// A ray's start is a point; a sphere this small stands in for it in the start-inside test.
constexpr float kPointProbeRadius = 1e-3f;

// How far a cast goes, or nothing when it goes nowhere.
std::optional<float> castDistance(float maxDistance) {
  const float distance = queryDistance(maxDistance);
  if (distance == 0.f) return std::nullopt;
  return distance;
}

}  // namespace

std::optional<Hit> World::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                                  bool hitTriggers) const {
  std::optional<Hit> hit;
  raycastFan(origin, {&direction, 1}, maxDistance, layerMask, {&hit, 1}, hitTriggers);
  return hit;
}

void World::raycastFan(glm::vec3 origin, std::span<const glm::vec3> directions, float maxDistance,
                       std::uint32_t layerMask, std::span<std::optional<Hit>> hits, bool hitTriggers, BodyId skip) const {
  requireFinite(origin, "ray origin");
  for (const glm::vec3& direction : directions) requireDirection(direction, "ray direction");
  if (hits.size() != directions.size()) throw std::invalid_argument("physics: one hit per ray");
  std::fill(hits.begin(), hits.end(), std::nullopt);
  const auto distance = castDistance(maxDistance);
  if (!distance || directions.empty()) return;
  if (directions.size() > kMostRaysInAFan) throw std::invalid_argument("physics: at most 8 rays in a fan");

  const btVector3 from = toBt(origin);
  RayProbe rays[kMostRaysInAFan];
  btVector3 centre(0, 0, 0);
  for (size_t i = 0; i < directions.size(); ++i) {
    rays[i].aim(from, toBt(origin + glm::normalize(directions[i]) * *distance));
    centre += rays[i].to;
  }
  centre /= btScalar(directions.size());
  // One walk for the fan: the segment to the rays' middle end, widened to take in every ray.
  btVector3 spreadMin(0, 0, 0), spreadMax(0, 0, 0);
  for (size_t i = 0; i < directions.size(); ++i) {
    spreadMin.setMin(rays[i].to - centre);
    spreadMax.setMax(rays[i].to - centre);
  }
  const QueryFilter filter{layerMask, hitTriggers, skip};
  const StartInside startInside(impl_->world, origin, kPointProbeRadius);
  const btVector3 none(0, 0, 0);
  std::optional<SegmentWalk> alone[kMostRaysInAFan];  // each ray's own test of a body's bounds
  if (directions.size() > 1)
    for (size_t i = 0; i < directions.size(); ++i) alone[i].emplace(from, rays[i].to, none, none);
  SegmentWalk(from, centre, spreadMin, spreadMax).walk(impl_->broadphase, [&](const btBroadphaseProxy* proxy) {
    btScalar farthest = 0;  // a branch beyond every ray's nearest hit holds nothing for any of them
    const bool wanted = Wanted(proxy, filter, startInside);
    const btDbvtVolume& bounds = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
    for (size_t i = 0; i < directions.size(); ++i) {
      RayProbe& ray = rays[i];
      if (wanted && (!alone[i] || alone[i]->reaches(bounds, ray.nearest.m_closestHitFraction)))
        ray.meet(*static_cast<btCollisionObject*>(proxy->m_clientObject));
      farthest = std::max(farthest, ray.nearest.m_closestHitFraction);
    }
    return farthest;
  });
  for (size_t i = 0; i < directions.size(); ++i) {
    const auto& nearest = rays[i].nearest;
    if (!nearest.hasHit()) continue;
    hits[i] = Hit{recordOf(nearest.m_collisionObject)->id, toGlm(nearest.m_hitPointWorld),
                  toGlm(nearest.m_hitNormalWorld.normalized()), nearest.m_closestHitFraction * *distance};
  }
}

std::optional<Hit> World::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                     std::uint32_t layerMask, bool hitTriggers) const {
  requireFinite(origin, "sphere cast origin");
  requirePositive(radius, "sphere cast radius");
  requireDirection(direction, "sphere cast direction");
  const auto distance = castDistance(maxDistance);
  if (!distance) return std::nullopt;
  const glm::vec3 dir = glm::normalize(direction);
  const QueryFilter filter{layerMask, hitTriggers};
  StartInside startInside(impl_->world, origin, radius);
  const btTransform from(btQuaternion::getIdentity(), toBt(origin));
  const btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * *distance));
  btSphereShape sphere(radius);
  btCollisionWorld::ClosestConvexResultCallback callback(from.getOrigin(), to.getOrigin());
  btVector3 boxMin, boxMax;
  sphere.getAabb(btTransform::getIdentity(), boxMin, boxMax);
  SegmentWalk(from.getOrigin(), to.getOrigin(), boxMin, boxMax).walk(impl_->broadphase, [&](const btBroadphaseProxy* proxy) {
    if (!Wanted(proxy, filter, startInside)) return callback.m_closestHitFraction;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
      // No penetration allowed: a sphere already touching a surface stops at once.
      btCollisionWorld::objectQuerySingle(&sphere, from, to, object, shape, object->getWorldTransform(), callback, 0);
      return callback.m_closestHitFraction;
    }
    const auto& box = *static_cast<const btBoxShape*>(shape);
    if (const auto hit = castAtBox(object->getWorldTransform(), box.getHalfExtentsWithoutMargin(),
                                   btScalar(radius) + box.getMargin(), box.getMargin(), from.getOrigin(), to.getOrigin());
        hit && hit->fraction < callback.m_closestHitFraction) {
      callback.m_closestHitFraction = hit->fraction;
      callback.m_hitCollisionObject = object;
      callback.m_hitPointWorld = hit->point;
      callback.m_hitNormalWorld = hit->normal;
    }
    return callback.m_closestHitFraction;
  });
  if (!callback.hasHit()) return std::nullopt;
  return Hit{recordOf(callback.m_hitCollisionObject)->id, toGlm(callback.m_hitPointWorld),
             toGlm(callback.m_hitNormalWorld.normalized()), callback.m_closestHitFraction * *distance};
}

std::vector<BodyId> World::overlapSphere(glm::vec3 centre, float radius, std::uint32_t layerMask, bool hitTriggers) const {
  requireFinite(centre, "overlap centre");
  requirePositive(radius, "overlap radius");
  const QueryFilter filter{layerMask, hitTriggers};
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
  std::vector<BodyId> ids;
  for (const BodyRecord* record :
       overlapping(impl_->world, probe, [&filter](const BodyRecord& r) { return filter.accepts(r); })) {
    ids.push_back(record->id);
  }
  return ids;
}

}  // namespace engine::physics
