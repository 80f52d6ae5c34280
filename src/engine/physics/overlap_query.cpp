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

}  // namespace engine::physics
