#include "engine/physics/overlap_query.h"

#include <algorithm>
#include <optional>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine::physics {
namespace {

// Contact tests also report near misses within Bullet's margins; only real contact counts.
constexpr btScalar kTouchDistance = btScalar(1e-4);

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject& probeObject, const BodyFilter& filter, std::vector<const BodyRecord*>& into)
      : probe(probeObject), accept(filter), found(into) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == &probe) return false;
    const BodyRecord* record = recordOf(object);
    return record != nullptr && record->enabled && object->checkCollideWith(&probe) && accept(*record);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() > kTouchDistance) return 0;
    const btCollisionObject* other =
        a->getCollisionObject() == &probe ? b->getCollisionObject() : a->getCollisionObject();
    if (const BodyRecord* record = recordOf(other)) found.push_back(record);
    return 0;
  }

  const btCollisionObject& probe;
  const BodyFilter& accept;
  std::vector<const BodyRecord*>& found;
};

// How far a sphere is from a box, a sphere or a capsule (below zero: into it), measured as the
// contact algorithm for that pair measures it (a box's corners rounded by its margin); nothing
// for other shapes. A contact test for one pair costs a hundred times more.
std::optional<btScalar> sphereGap(const btVector3& centre, btScalar radius, const btCollisionObject& body) {
  const btCollisionShape& shape = *body.getCollisionShape();
  const btTransform& pose = body.getWorldTransform();
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      return (centre - pose.getOrigin()).length() - (radius + static_cast<const btSphereShape&>(shape).getRadius());
    case BOX_SHAPE_PROXYTYPE: {
      const auto& box = static_cast<const btBoxShape&>(shape);
      const btVector3 local = pose.invXform(centre);
      const btVector3& core = box.getHalfExtentsWithoutMargin();
      btVector3 nearest = local;
      for (int axis = 0; axis < 3; ++axis) nearest[axis] = std::clamp(local[axis], -core[axis], core[axis]);
      return (local - nearest).length() - (radius + box.getMargin());
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const btVector3 local = pose.invXform(centre);
      const int up = capsule.getUpAxis();
      btVector3 nearest(0, 0, 0);
      nearest[up] = std::clamp(local[up], -capsule.getHalfHeight(), capsule.getHalfHeight());
      return (local - nearest).length() - (radius + capsule.getRadius());
    }
    default: return std::nullopt;
  }
}

}  // namespace

void overlapping(btCollisionWorld& world, btCollisionObject& probe, const BodyFilter& accept,
                 std::vector<const BodyRecord*>& found) {
  found.clear();
  OverlapCallback callback(probe, accept, found);
  world.contactTest(&probe, callback);
  std::sort(found.begin(), found.end(), [](const BodyRecord* x, const BodyRecord* y) { return x->id < y->id; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
}

std::vector<const BodyRecord*> overlapping(btCollisionWorld& world, btCollisionObject& probe, const BodyFilter& accept) {
  std::vector<const BodyRecord*> found;
  overlapping(world, probe, accept, found);
  return found;
}

bool sphereTouches(btCollisionWorld& world, const btVector3& centre, btScalar radius, const btCollisionObject& body) {
  // contactTest looks only at bodies whose broadphase bounds meet the probe's; the same test here
  // keeps a near miss within the touch distance from counting where it would not there.
  const auto* proxy = static_cast<const btDbvtProxy*>(body.getBroadphaseHandle());
  if (!proxy || !proxy->leaf) return false;
  const btVector3 reach(radius, radius, radius);
  if (!Intersect(proxy->leaf->volume, btDbvtVolume::FromMM(centre - reach, centre + reach))) return false;
  if (const auto gap = sphereGap(centre, radius, body)) return *gap <= kTouchDistance;
  struct TouchCallback : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      if (point.getDistance() <= kTouchDistance) touched = true;
      return 0;
    }
    bool touched = false;
  } callback;
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
  // The pair test runs the same contact algorithm, probe first, as contactTest runs per body.
  world.contactPairTest(&probe, const_cast<btCollisionObject*>(&body), callback);
  return callback.touched;
}

}  // namespace engine::physics
