/*
 * Hooks into Bullet's contact handling to replace a contact point's friction with one computed
 * from both bodies' materials and their sliding speed there.
 */
#include "engine/physics/friction_callback.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/friction_combine.h"
#include "engine/physics/world_impl.h"

namespace engine::physics {
namespace {

btVector3 velocityAt(const btCollisionObject* object, const btVector3& point) {
  const btRigidBody* body = btRigidBody::upcast(object);
  // Objects that are not rigid bodies count as standing still.
  if (body == nullptr) return btVector3(0, 0, 0);
  return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}

bool onContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrapA, int, int,
                    const btCollisionObjectWrapper* wrapB, int, int) {
  const btCollisionObject* a = wrapA->getCollisionObject();
  const btCollisionObject* b = wrapB->getCollisionObject();
  const BodyRecord* recordA = recordOf(a);
  const BodyRecord* recordB = recordOf(b);
  if (recordA == nullptr || recordB == nullptr) return false;
  const btVector3 at = point.getPositionWorldOnB();
  const btVector3 relative = velocityAt(a, at) - velocityAt(b, at);
  const btVector3& normal = point.m_normalWorldOnB;
  // Removing the part along the normal leaves the sliding speed: (3, -4, 0) against normal (0, 1,
  // 0) leaves (3, 0, 0), a slip of 3.
  const btScalar slip = (relative - normal * relative.dot(normal)).length();
  point.m_combinedFriction = contactFriction(recordA->material, recordB->material, slip);
  return true;
}

}  // namespace

// The hook is a Bullet global, so it serves every world in the process.
void installFrictionCallback() { gContactAddedCallback = &onContactAdded; }

}  // namespace engine::physics
