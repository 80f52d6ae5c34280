/*
 * Drives the character's physics body by easing speed and input towards their targets and writing
 * the result as a velocity. Init has to run first, because it looks up the animator, rigidbody and
 * collider and starts the character as grounded. UpdateMotor runs the ground, slope, jump and air
 * steps in that order. isGrounded decides whether MoveCharacter sets a velocity and whether
 * RotateToDirection needs jumpAndRotate to turn.
 */
#include "world/vThirdPersonMotor.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/animation.h"
#include "world/rotate_towards.h"

namespace game {

namespace {
float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

std::shared_ptr<engine::PhysicMaterial> MakeMaterial(const char* name, float friction,
                                                     engine::PhysicMaterialCombine combine) {
  return std::make_shared<engine::PhysicMaterial>(name, friction, friction, combine);
}
}  // namespace

KEL_DEFINE_TYPE(vThirdPersonMotor)

void vThirdPersonMotor::Reflect(engine::TypeBuilder<vThirdPersonMotor>& r) {
  r.field("useRootMotion", &vThirdPersonMotor::useRootMotion)
      .field("rotateByWorld", &vThirdPersonMotor::rotateByWorld)
      .field("useContinuousSprint", &vThirdPersonMotor::useContinuousSprint)
      .field("sprintOnlyFree", &vThirdPersonMotor::sprintOnlyFree)
      .field("locomotionType", &vThirdPersonMotor::locomotionType)
      .field("freeSpeed", &vThirdPersonMotor::freeSpeed)
      .field("strafeSpeed", &vThirdPersonMotor::strafeSpeed)
      .field("jumpWithRigidbodyForce", &vThirdPersonMotor::jumpWithRigidbodyForce)
      .field("jumpAndRotate", &vThirdPersonMotor::jumpAndRotate)
      .field("jumpTimer", &vThirdPersonMotor::jumpTimer)
      .field("jumpHeight", &vThirdPersonMotor::jumpHeight)
      .field("airSpeed", &vThirdPersonMotor::airSpeed)
      .field("airSmooth", &vThirdPersonMotor::airSmooth)
      .field("extraGravity", &vThirdPersonMotor::extraGravity)
      .field("limitFallVelocity", &vThirdPersonMotor::limitFallVelocity)
      .field("groundLayer", &vThirdPersonMotor::groundLayer)
      .field("groundMinDistance", &vThirdPersonMotor::groundMinDistance)
      .field("groundMaxDistance", &vThirdPersonMotor::groundMaxDistance)
      .field("slopeLimit", &vThirdPersonMotor::slopeLimit)
      .field("lockMovement", &vThirdPersonMotor::lockMovement)
      .field("lockRotation", &vThirdPersonMotor::lockRotation)
      .field("isStrafing", &vThirdPersonMotor::isStrafing)
      .field("rotateTarget", &vThirdPersonMotor::rotateTarget);
}

void vThirdPersonMotor::Init() {
  animator = GetComponent<engine::Animator>();
  // The animation steps with the physics body it moves, so root positions and body agree.
  if (animator) animator->updateMode = engine::AnimatorUpdateMode::AnimatePhysics;
  // The combine mode decides how the surface touched counts. Multiply scales its friction by 0.25,
  // Maximum gives at least 1 whatever the surface, and Minimum with 0 removes friction even on
  // rough ground.
  frictionPhysics = MakeMaterial("frictionPhysics", 0.25f, engine::PhysicMaterialCombine::Multiply);
  maxFrictionPhysics = MakeMaterial("maxFrictionPhysics", 1, engine::PhysicMaterialCombine::Maximum);
  slippyPhysics = MakeMaterial("slippyPhysics", 0, engine::PhysicMaterialCombine::Minimum);
  _rigidbody = GetComponent<engine::Rigidbody>();
  _capsuleCollider = GetComponent<engine::CapsuleCollider>();
  if (_capsuleCollider) {
    colliderCenter = _capsuleCollider->center;
    colliderRadius = _capsuleCollider->radius;
    colliderHeight = _capsuleCollider->height;
  }
  isGrounded = true;
}

// --- the body --------------------------------------------------------------------------------

glm::vec3 vThirdPersonMotor::bodyPosition() const {
  return _rigidbody ? _rigidbody->position() : transform().position();
}

glm::vec3 vThirdPersonMotor::bodyVelocity() const { return _rigidbody ? _rigidbody->velocity() : glm::vec3(0); }

// Does nothing without a rigidbody. One NaN or infinite component discards the whole vector, so
// the previous velocity stays in force.
void vThirdPersonMotor::setBodyVelocity(glm::vec3 v) {
  if (!_rigidbody) return;
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return;  // keep the body where it is
  _rigidbody->setVelocity(v);
}

// --- every physics step ----------------------------------------------------------------------

void vThirdPersonMotor::UpdateMotor() {
  CheckGround();
  CheckSlopeLimit();
  ControlJumpBehaviour();
  AirControl();
}

void vThirdPersonMotor::SetControllerMoveSpeed(const vMovementSpeed& speed) {
  float target;
  // walkByDefault shifts both choices down one step: walk and run in place of run and sprint.
  if (speed.walkByDefault)
    target = isSprinting ? speed.runningSpeed : speed.walkSpeed;
  else
    target = isSprinting ? speed.sprintSpeed : speed.runningSpeed;
  // Moves part of the way to the target each call. With movementSmooth 6 and a step of 0.02 s the
  // share is 0.12, so 2 heading for 4 becomes 2.24. The clamp makes a long step land on the target
  // instead of overshooting.
  moveSpeed = glm::mix(moveSpeed, target, Clamp01(speed.movementSmooth * engine::Time::deltaTime()));
}

void vThirdPersonMotor::MoveCharacter(glm::vec3 direction) {
  const float dt = engine::Time::deltaTime();
  // Comes before the early returns so that the smoothed input keeps following the stick in the
  // air.
  inputSmooth = glm::mix(inputSmooth, input, Clamp01(currentSpeed().movementSmooth * dt));
  if (!isGrounded || isJumping) return;  // the air control steers instead
  if (dt <= 0) return;
  direction.y = 0;
  direction.x = std::clamp(direction.x, -1.0f, 1.0f);
  direction.z = std::clamp(direction.z, -1.0f, 1.0f);
  // Keeps diagonals from being faster: (1, 0, 1) has length 1.41 and becomes (0.71, 0, 0.71).
  // Shorter vectors keep their length, so half input gives half speed.
  if (glm::length(direction) > 1) direction = glm::normalize(direction);
  // With root motion the step starts at the animation's root, so the velocity also closes the gap
  // to the body. A root 0.1 ahead adds 5 units per second at a step of 0.02 s.
  const glm::vec3 from = (useRootMotion && animator) ? animator->rootPosition() : bodyPosition();
  const glm::vec3 targetPosition = from + direction * (stopMove ? 0.0f : moveSpeed) * dt;
  const glm::vec3 targetVelocity = (targetPosition - bodyPosition()) / dt;
  // The vertical part is taken from the body, so gravity and jumps are not overwritten.
  setBodyVelocity({targetVelocity.x, bodyVelocity().y, targetVelocity.z});
}

void vThirdPersonMotor::RotateToPosition(glm::vec3 position) { RotateToDirection(position - transform().position()); }

void vThirdPersonMotor::RotateToDirection(glm::vec3 direction) {
  RotateToDirection(direction, currentSpeed().rotationSpeed);
}

void vThirdPersonMotor::RotateToDirection(glm::vec3 direction, float rotationSpeed) {
  if (!jumpAndRotate && !isGrounded) return;
  direction.y = 0;
  if (glm::length(direction) < 1e-6f) return;  // no way to face
  const glm::vec3 current = transform().forward();
  const glm::vec3 turned = RotateTowards(current, direction, rotationSpeed * engine::Time::deltaTime(), 0.1f);
  glm::vec3 flat{turned.x, 0, turned.z};
  // Normalizing a zero vector would give NaN. Levelling the direction before LookRotation keeps
  // the character upright.
  if (glm::length(flat) < 1e-6f) return;
  transform().setRotation(engine::LookRotation(glm::normalize(flat)));
}

}  // namespace game
