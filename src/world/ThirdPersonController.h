#pragma once
// The character controller: the top layer of ThirdPersonMotor → ThirdPersonAnimator →
// ThirdPersonController. It turns the input into a camera-relative direction, picks the speed
// record (free or strafing), moves and turns the character, and offers the actions the scene may
// bind (sprint, strafe, jump, the pick-up and cooking poses).
#include "world/ThirdPersonAnimator.h"

namespace game {

class ThirdPersonController : public ThirdPersonAnimator {
  KEL_COMPONENT(ThirdPersonController, ThirdPersonAnimator)
 public:
  // On every animation root-motion step.
  virtual void ControlAnimatorRootMotion();
  // Every physics step, after UpdateMotor.
  virtual void ControlLocomotionType();
  virtual void ControlRotationType();
  // Every frame: the direction of travel relative to `referenceTransform` (the main camera), or in
  // world axes without one or with rotateByWorld.
  virtual void UpdateMoveDirection(engine::Transform* referenceTransform = nullptr);
  virtual void Sprint(bool value);
  virtual void Strafe();
  virtual void Jump();
  virtual void pickup();
  virtual void foodmaking();

 private:
  void JumpReflected() { Jump(); }
};

}  // namespace game
