#pragma once
// The middle layer of the character controller: writes the locomotion state into the
// animation-state controller's parameters ("InputHorizontal", "InputVertical", "InputMagnitude",
// "IsGrounded", "IsStrafing", "IsSprinting", "GroundDistance").
#include "world/ThirdPersonMotor.h"

namespace game {

class ThirdPersonAnimator : public ThirdPersonMotor {
  KEL_COMPONENT(ThirdPersonAnimator, ThirdPersonMotor)
 public:
  // Every frame; skipped without an enabled animation-state controller.
  virtual void UpdateAnimator();
  // The direction of travel in the character's own axes, and the magnitude the blend reads.
  virtual void SetAnimatorMoveSpeed(const MovementSpeed& speed);
};

// The parameter ids, hashed once for the whole run.
namespace vAnimatorParameters {
int InputHorizontal();
int InputVertical();
int InputMagnitude();
int IsGrounded();
int IsStrafing();
int IsSprinting();
int GroundDistance();
}  // namespace vAnimatorParameters

}  // namespace game
