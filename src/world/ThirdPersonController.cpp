#include "world/ThirdPersonController.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animation.h"
#include "world/clamp01.h"

namespace game {

KEL_DEFINE_TYPE(ThirdPersonController)

void ThirdPersonController::Reflect(engine::TypeBuilder<ThirdPersonController>& r) {
  r.KEL_METHOD(Strafe).method("Jump", &ThirdPersonController::JumpReflected).KEL_METHOD(pickup).KEL_METHOD(foodmaking);
}

void ThirdPersonController::ControlAnimatorRootMotion() {
  if (!enabled()) return;
  if (inputSmooth == glm::vec3(0) && animator) {
    // Standing still, the animation owns the pose. Only a real change is written: rewriting the
    // same pose would teleport the body every step.
    engine::Transform& t = transform();
    if (t.position() != animator->rootPosition()) t.setPosition(animator->rootPosition());
    if (t.rotation() != animator->rootRotation()) t.setRotation(animator->rootRotation());
  }
  if (useRootMotion) MoveCharacter(moveDirection);
}

void ThirdPersonController::ControlLocomotionType() {
  const bool free =
      (locomotionType == LocomotionType::FreeWithStrafe && !isStrafing) || locomotionType == LocomotionType::OnlyFree;
  if (free) {
    SetControllerMoveSpeed(freeSpeed);
    SetAnimatorMoveSpeed(freeSpeed);
  } else {
    if (locomotionType == LocomotionType::OnlyStrafe) isStrafing = true;
    SetControllerMoveSpeed(strafeSpeed);
    SetAnimatorMoveSpeed(strafeSpeed);
  }
  if (!useRootMotion) MoveCharacter(moveDirection);
}

void ThirdPersonController::ControlRotationType() {
  if (lockRotation) return;
  const MovementSpeed& speed = currentSpeed();
  const bool noInput = input == glm::vec3(0);
  // Behind the cart she turns with the view even standing, or a view turned on the spot would
  // leave the cart out of the picture.
  if (noInput && !speed.rotateWithCamera && !pushing) return;
  inputSmooth = glm::mix(inputSmooth, input, Clamp01(speed.movementSmooth * engine::Time::deltaTime()));
  const bool faceCamera = (isStrafing && !isSprinting) || (isStrafing && isSprinting && !sprintOnlyFree) ||
                          (freeSpeed.rotateWithCamera && noInput);
  if (faceCamera && rotateTarget)
    RotateToDirection(rotateTarget->transform().forward());
  else
    RotateToDirection(moveDirection);
}

void ThirdPersonController::UpdateMoveDirection(engine::Transform* referenceTransform) {
  // Without input the last direction fades out instead of dropping to zero, so she keeps her
  // heading while she slows.
  if (glm::length(input) <= 0.01f) {
    const float t = Clamp01(currentSpeed().movementSmooth * engine::Time::deltaTime());
    moveDirection = glm::mix(moveDirection, glm::vec3(0), t);
    return;
  }
  if (referenceTransform && !rotateByWorld) {
    // Forward from the camera's right, so a camera looking down still walks her level.
    const glm::vec3 right = referenceTransform->right();
    // A right of (1,0,0) turned by -90 degrees about the vertical gives (0,0,1), level as long as
    // the camera does not roll.
    const glm::vec3 forward = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)) * right;
    moveDirection = right * inputSmooth.x + forward * inputSmooth.z;
  } else {
    moveDirection = {inputSmooth.x, 0, inputSmooth.z};
  }
}

void ThirdPersonController::Sprint(bool value) {
  const bool enoughInput = glm::dot(input, input) > 0.1f;
  const bool strafingAllows =
      !isStrafing || strafeSpeed.walkByDefault || (std::abs(horizontalSpeed) < 0.5f && verticalSpeed > 0.1f);
  if (value && enoughInput && isGrounded && strafingAllows) {
    if (isGrounded && useContinuousSprint)
      isSprinting = !isSprinting;
    else
      isSprinting = true;
  } else if (value && !enoughInput && useContinuousSprint) {
    // A press while standing keeps whatever the last toggle left.
  } else {
    isSprinting = false;
  }
}

void ThirdPersonController::Strafe() { isStrafing = !isStrafing; }

void ThirdPersonController::Jump() {
  // ControlJumpBehaviour counts this down and holds the upward speed at jumpHeight meanwhile: 0.3
  // s at 4 lifts her about 1.2 units before gravity takes over. Nothing here tests the ground;
  // JumpInput does that first.
  jumpCounter = jumpTimer;
  isJumping = true;
  if (!animator) return;
  if (glm::dot(input, input) < 0.1f)
    animator->BlendTo("Jump", 0.1f);
  else
    animator->BlendTo("JumpMove", 0.2f);
}

void ThirdPersonController::pickup() {
  if (animator) animator->BlendTo("pickbabyidle", 0.1f);
}

void ThirdPersonController::foodmaking() {
  if (animator) animator->BlendTo("work", 0.1f);
}

}  // namespace game
