#pragma once
// "Which bodies does this probe overlap right now?" on top of Bullet's contact test. Used for
// trigger pairs, overlapSphere and for skipping bodies a cast starts inside.

#include <functional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/world_impl.h"

namespace engine::physics {

using BodyFilter = std::function<bool(const BodyRecord&)>;

// Bodies in the world (other than the probe itself) that touch or penetrate the probe and pass
// the filter, in ascending id order without duplicates. The probe need not be in the world.
std::vector<const BodyRecord*> overlapping(btCollisionWorld& world, btCollisionObject& probe, const BodyFilter& accept);
// The same into `found` (cleared first), for callers that test every step and keep the buffer.
void overlapping(btCollisionWorld& world, btCollisionObject& probe, const BodyFilter& accept,
                 std::vector<const BodyRecord*>& found);

// Whether a sphere touches or penetrates one body of a world whose broadphase is a btDbvtBroadphase,
// judged as `overlapping` judges that body (to within rounding: boxes, spheres and capsules are
// measured directly rather than by the contact algorithm).
bool sphereTouches(btCollisionWorld& world, const btVector3& centre, btScalar radius, const btCollisionObject& body);

}  // namespace engine::physics
