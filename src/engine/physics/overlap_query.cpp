#include "engine/physics/overlap_query.h"

#include <algorithm>

namespace engine::physics {
namespace {

// Contact tests also report near misses within Bullet's margins; only real contact counts.
constexpr btScalar kTouchDistance = btScalar(1e-4);

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject& probeObject, const BodyFilter& filter)
      : probe(probeObject), accept(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == &probe) return false;
    const BodyRecord* record = recordOf(object);
    return record != nullptr && record->enabled && object->checkCollideWith(&probe) &&
           accept(*record);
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
  std::vector<const BodyRecord*> found;
};

}  // namespace

std::vector<const BodyRecord*> overlapping(btCollisionWorld& world, btCollisionObject& probe,
                                           const BodyFilter& accept) {
  OverlapCallback callback(probe, accept);
  world.contactTest(&probe, callback);
  auto& found = callback.found;
  std::sort(found.begin(), found.end(),
            [](const BodyRecord* x, const BodyRecord* y) { return x->id < y->id; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

bool touches(btCollisionWorld& world, btCollisionObject& probe, const btCollisionObject& body) {
  struct TouchCallback : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      if (point.getDistance() <= kTouchDistance) touched = true;
      return 0;
    }
    bool touched = false;
  } callback;
  // contactTest looks only at bodies whose broadphase bounds meet the probe's; the same test here
  // keeps a near miss within the touch distance from counting where it would not there.
  const auto* proxy = static_cast<const btDbvtProxy*>(body.getBroadphaseHandle());
  if (!proxy || !proxy->leaf) return false;
  btVector3 probeMin, probeMax;
  probe.getCollisionShape()->getAabb(probe.getWorldTransform(), probeMin, probeMax);
  if (!Intersect(proxy->leaf->volume, btDbvtVolume::FromMM(probeMin, probeMax))) return false;
  // The pair test runs the same contact algorithm, probe first, as contactTest runs per body.
  world.contactPairTest(&probe, const_cast<btCollisionObject*>(&body), callback);
  return callback.touched;
}

}  // namespace engine::physics
