/*
 * Turns movement state into animation parameters in two steps. SetAnimatorMoveSpeed reduces the
 * move direction to forward, sideways and magnitude values held in fields; UpdateAnimator sends
 * these to the animator along with the grounded, strafing and sprinting flags. It sends whatever
 * those fields last held.
 */
#include "world/ThirdPersonAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"

namespace game {

namespace vAnimatorParameters {
// The name is both the function and the hashed string, so renaming one of these functions changes
// the parameter it addresses.
#define KEL_PARAMETER_ID(name)                             \
  int name() {                                             \
    static const int id = engine::Animator::HashOf(#name); \
    return id;                                             \
  }
KEL_PARAMETER_ID(InputHorizontal)
KEL_PARAMETER_ID(InputVertical)
KEL_PARAMETER_ID(InputMagnitude)
KEL_PARAMETER_ID(IsGrounded)
KEL_PARAMETER_ID(IsStrafing)
KEL_PARAMETER_ID(IsSprinting)
KEL_PARAMETER_ID(GroundDistance)
#undef KEL_PARAMETER_ID
}  // namespace vAnimatorParameters

KEL_DEFINE_TYPE(ThirdPersonAnimator)

void ThirdPersonAnimator::Reflect(engine::TypeBuilder<ThirdPersonAnimator>&) {}

void ThirdPersonAnimator::UpdateAnimator() {
  if (!animator || !animator->isShownAndEnabled()) return;
  namespace P = vAnimatorParameters;
  animator->SetBool(P::IsStrafing(), isStrafing);
  animator->SetBool(P::IsSprinting(), isSprinting);
  animator->SetBool(P::IsGrounded(), isGrounded);
  animator->SetFloat(P::GroundDistance(), groundDistance);
  const float damp = currentSpeed().animationSmooth;
  const float dt = engine::Time::deltaTime();
  if (isStrafing) animator->SetFloat(P::InputHorizontal(), stopMove ? 0 : horizontalSpeed, damp, dt);
  animator->SetFloat(P::InputVertical(), stopMove ? 0 : verticalSpeed, damp, dt);
  animator->SetFloat(P::InputMagnitude(), stopMove ? 0 : inputMagnitude, damp, dt);
}

void ThirdPersonAnimator::SetAnimatorMoveSpeed(const MovementSpeed& speed) {
  const glm::vec3 local = transform().InverseTransformDirection(moveDirection);
  verticalSpeed = local.z;
  horizontalSpeed = local.x;
  const float m = std::sqrt(horizontalSpeed * horizontalSpeed + verticalSpeed * verticalSpeed);
  // For m = 1, walking by default gives 0.5, or 1 when sprinting; otherwise the result is 1, or
  // 1.5 when sprinting.
  if (speed.walkByDefault)
    inputMagnitude = std::clamp(m, 0.0f, isSprinting ? 1.0f : 0.5f);
  else
    inputMagnitude = std::clamp(isSprinting ? m + 0.5f : m, 0.0f, isSprinting ? 1.5f : 1.0f);
}

}  // namespace game
