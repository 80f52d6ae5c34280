/*
 * Exposes a body's settings by field name and answers for its motion: velocity goes through the
 * physics system, while pose reads prefer a requested move over the transform.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"

namespace engine {

KEL_DEFINE_TYPE(Rigidbody)
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& r) {
  r.field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("freezeRotation", &Rigidbody::freezeRotation);
}

// Without a physics system the stored velocity answers, or zero for a kinematic body.
glm::vec3 Rigidbody::velocity() const {
  if (auto* s = Engine::current()->findSystem<PhysicsSystem>()) return s->velocityOf(*this);
  return isKinematic ? glm::vec3(0.f) : velocity_;
}

void Rigidbody::setVelocity(glm::vec3 v) { Engine::current()->system<PhysicsSystem>().setVelocityOf(*this, v); }

// With the transform at x = 2 and a move to x = 5 pending, this already gives 5.
glm::vec3 Rigidbody::position() const { return movePosition_ ? *movePosition_ : transform().position(); }
glm::quat Rigidbody::rotation() const { return moveRotation_ ? *moveRotation_ : transform().rotation(); }

}  // namespace engine
