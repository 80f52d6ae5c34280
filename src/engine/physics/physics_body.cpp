#include "engine/physics/physics_body.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"

namespace engine {

KEL_DEFINE_TYPE(PhysicsBody)
void PhysicsBody::Reflect(TypeBuilder<PhysicsBody>& r) {
  r.KEL_FIELD(mass).KEL_FIELD(drag).KEL_FIELD(usesGravity).KEL_FIELD(kinematic).KEL_FIELD(freezeRotation);
}

// Colliders already in the world below it (it was added to an object in play) now move with it.
void PhysicsBody::OnCreate() {
  if (auto* s = Engine::current()->findSystem<PhysicsSystem>()) s->bodyJoined(*this);
}

glm::vec3 PhysicsBody::velocity() const {
  if (auto* s = Engine::current()->findSystem<PhysicsSystem>()) return s->velocityOf(*this);
  return kinematic ? glm::vec3(0.f) : velocity_;
}

void PhysicsBody::setVelocity(glm::vec3 v) { Engine::current()->system<PhysicsSystem>().setVelocityOf(*this, v); }

glm::vec3 PhysicsBody::position() const { return movePosition_ ? *movePosition_ : transform().position(); }
glm::quat PhysicsBody::rotation() const { return moveRotation_ ? *moveRotation_ : transform().rotation(); }

}  // namespace engine
