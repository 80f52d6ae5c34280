/*
 * Turns a wanted direction and speed into velocity and facing for the character's physics body.
 * The body is steered through its velocity, with horizontal motion written here and the vertical
 * part passed through from the ground, jump and air steps. Those steps leave isGrounded, isJumping
 * and stopMove behind, and MoveCharacter reads them, so UpdateMotor has to run before it in a
 * physics step. Init must come first, since it finds the body and capsule that the rest work on.
 */
#include "world/ThirdPersonMotor.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/animation.h"
#include "world/clamp01.h"
#include "world/pushed_clearance.h"
#include "world/rotate_towards.h"

namespace game {

namespace {

std::shared_ptr<engine::SurfaceMaterial> MakeMaterial(const char* name, float friction, engine::FrictionMix combine) {
  return std::make_shared<engine::SurfaceMaterial>(name, friction, friction, combine);
}
}  // namespace

KEL_DEFINE_TYPE(ThirdPersonMotor)

void ThirdPersonMotor::Reflect(engine::TypeBuilder<ThirdPersonMotor>& r) {
  r.KEL_FIELD(useRootMotion)
      .KEL_FIELD(rotateByWorld)
      .KEL_FIELD(useContinuousSprint)
      .KEL_FIELD(sprintOnlyFree)
      .KEL_FIELD(locomotionType)
      .KEL_FIELD(freeSpeed)
      .KEL_FIELD(strafeSpeed)
      .KEL_FIELD(jumpWithRigidbodyForce)
      .KEL_FIELD(jumpAndRotate)
      .KEL_FIELD(jumpTimer)
      .KEL_FIELD(jumpHeight)
      .KEL_FIELD(airSpeed)
      .KEL_FIELD(airSmooth)
      .KEL_FIELD(extraGravity)
      .KEL_FIELD(limitFallVelocity)
      .KEL_FIELD(groundLayer)
      .KEL_FIELD(groundMinDistance)
      .KEL_FIELD(groundMaxDistance)
      .KEL_FIELD(slopeLimit)
      .KEL_FIELD(lockMovement)
      .KEL_FIELD(lockRotation)
      .KEL_FIELD(isStrafing)
      .KEL_FIELD(rotateTarget);
}

void ThirdPersonMotor::Init() {
  animator = Get<engine::Animator>();
  // The animation steps with the physics body it moves, so root positions and body agree.
  if (animator) animator->updateMode = engine::AnimatorClock::InPhysicsStep;
  frictionPhysics = MakeMaterial("frictionPhysics", 0.25f, engine::FrictionMix::Multiply);
  maxFrictionPhysics = MakeMaterial("maxFrictionPhysics", 1, engine::FrictionMix::Maximum);
  slippyPhysics = MakeMaterial("slippyPhysics", 0, engine::FrictionMix::Minimum);
  _rigidbody = Get<engine::PhysicsBody>();
  _capsuleCollider = Get<engine::CapsuleCollider>();
  // The sizes are copied once, unscaled; feet() and radius() apply the node's scale, and a later
  // change to the capsule does not reach them.
  if (_capsuleCollider) {
    colliderCenter = _capsuleCollider->center;
    colliderRadius = _capsuleCollider->radius;
    colliderHeight = _capsuleCollider->height;
  }
  // Between groundMinDistance and groundMaxDistance CheckGround keeps the previous state, so a
  // character starting in that band counts as standing.
  isGrounded = true;
}

// --- the body --------------------------------------------------------------------------------

glm::vec3 ThirdPersonMotor::bodyPosition() const {
  return _rigidbody ? _rigidbody->position() : transform().position();
}

glm::vec3 ThirdPersonMotor::bodyVelocity() const { return _rigidbody ? _rigidbody->velocity() : glm::vec3(0); }

void ThirdPersonMotor::setBodyVelocity(glm::vec3 v) {
  if (!_rigidbody) return;
  // A NaN or infinite component drops the whole write, and the body keeps its last velocity.
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return;  // keep the body where it is
  _rigidbody->setVelocity(v);
}

// --- every physics step ----------------------------------------------------------------------

void ThirdPersonMotor::UpdateMotor() {
  // The ground check goes first because the later steps read isGrounded. The jump step precedes
  // air control, which carries over the rise it has just written and sees isJumping already
  // cleared when the timer runs out.
  CheckGround();
  CheckSlopeLimit();
  ControlJumpBehaviour();
  AirControl();
}

void ThirdPersonMotor::SetControllerMoveSpeed(const MovementSpeed& speed) {
  float target;
  if (speed.walkByDefault)
    target = isSprinting ? speed.runningSpeed : speed.walkSpeed;
  else
    target = isSprinting ? speed.sprintSpeed : speed.runningSpeed;
  // Closes a share of the gap each step: with movementSmooth 6 and a 0.02 s step, 12%, so 2
  // heading for 4 becomes 2.24. The clamp keeps a long step from overshooting.
  moveSpeed = glm::mix(moveSpeed, target, Clamp01(speed.movementSmooth * engine::Time::deltaTime()));
}

void ThirdPersonMotor::MoveCharacter(glm::vec3 direction) {
  const float dt = engine::Time::deltaTime();
  inputSmooth = glm::mix(inputSmooth, input, Clamp01(currentSpeed().movementSmooth * dt));
  if (!isGrounded || isJumping) return;  // the air control steers instead
  if (dt <= 0) return;
  direction.y = 0;
  direction.x = std::clamp(direction.x, -1.0f, 1.0f);
  direction.z = std::clamp(direction.z, -1.0f, 1.0f);
  // Only longer directions are shortened: (1, 0, 1) becomes about (0.71, 0, 0.71), so diagonals
  // are no faster, while a half-pushed stick still walks at half speed.
  if (glm::length(direction) > 1) direction = glm::normalize(direction);
  const glm::vec3 from = (useRootMotion && animator) ? animator->rootPosition() : bodyPosition();
  if (pushing) direction = KeepPushedClear(node(), *pushing, direction, moveSpeed * dt);
  const glm::vec3 targetPosition = from + direction * (stopMove ? 0.0f : moveSpeed) * dt;
  // With root motion this also closes the gap between body and animation: a root 0.01 ahead at
  // speed 3 and a 0.02 s step gives (0.01 + 0.06) / 0.02 = 3.5.
  const glm::vec3 targetVelocity = (targetPosition - bodyPosition()) / dt;
  setBodyVelocity({targetVelocity.x, bodyVelocity().y, targetVelocity.z});
}

void ThirdPersonMotor::RotateToPosition(glm::vec3 position) { RotateToDirection(position - transform().position()); }

void ThirdPersonMotor::RotateToDirection(glm::vec3 direction) {
  RotateToDirection(direction, currentSpeed().rotationSpeed);
}

void ThirdPersonMotor::RotateToDirection(glm::vec3 direction, float rotationSpeed) {
  if (!jumpAndRotate && !isGrounded) return;
  direction.y = 0;
  if (glm::length(direction) < 1e-6f) return;  // no way to face
  const glm::vec3 current = transform().forward();
  const glm::vec3 turned = RotateTowards(current, direction, rotationSpeed * engine::Time::deltaTime(), 0.1f);
  glm::vec3 flat{turned.x, 0, turned.z};
  if (glm::length(flat) < 1e-6f) return;
  // Built from the flattened heading, so the character stays upright; normalized because
  // flattening and the turn itself can change the length.
  transform().setRotation(engine::LookRotation(glm::normalize(flat)));
}

}  // namespace game
