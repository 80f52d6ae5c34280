/*
 * Passes stick, touch and key state to the controller in a fixed order. MoveInput goes first
 * because the direction, sprint and jump code all read cc->input, and UpdateAnimator goes last so
 * that it sees the frame's results. The physics and root-motion steps then use the direction left
 * by the latest frame. Without a controller the per-frame and physics work is skipped.
 */
#include "world/ThirdPersonInput.h"

#include "engine/animation/animation.h"
#include "world/LevelManager.h"
#include "world/ThirdPersonCamera.h"
#include "world/ThirdPersonController.h"

namespace game {

KEL_DEFINE_TYPE(ThirdPersonInput)

void ThirdPersonInput::Reflect(engine::TypeBuilder<ThirdPersonInput>& r) {
  r.KEL_FIELD(horizontalInput)
      .KEL_FIELD(verticallInput)
      .KEL_FIELD(jumpInput)
      .KEL_FIELD(strafeInput)
      .KEL_FIELD(sprintInput)
      .KEL_FIELD(rotateCameraXInput)
      .KEL_FIELD(rotateCameraYInput)
      .KEL_FIELD(cc)
      .KEL_FIELD(tpCamera)
      .KEL_FIELD(cameraMain)
      .KEL_FIELD(X)
      .KEL_FIELD(Y)
      .KEL_FIELD(touchx)
      .KEL_FIELD(touchy)
      .KEL_FIELD(anim)
      .KEL_METHOD(workinput);
}

void ThirdPersonInput::setStickAxes(float x, float y) {
  X = x;
  Y = y;
}

void ThirdPersonInput::workinput() {
  if (cc) cc->foodmaking();
}

// --- start --------------------------------------------------------------------------------

void ThirdPersonInput::OnBegin() {
  anim = Get<engine::Animator>();
  GM = Get<LevelManager>();
  InitilizeController();
  InitializeTpCamera();
}

void ThirdPersonInput::InitilizeController() {
  cc = Get<ThirdPersonController>();
  if (cc) cc->Init();
}

void ThirdPersonInput::InitializeTpCamera() {
  // A camera assigned in the scene is kept; the search only fills an empty field.
  if (!tpCamera) tpCamera = engine::FindComponent<ThirdPersonCamera>();
  if (tpCamera) tpCamera->SetMainTarget(&node());
}

// --- every frame --------------------------------------------------------------------------

void ThirdPersonInput::OnFrame() { InputHandle(); }

void ThirdPersonInput::InputHandle() {
  if (!cc) return;  // nothing to drive
  MoveInput();
  CameraInput();
  SprintInput();
  StrafeInput();
  JumpInput();
  cc->UpdateAnimator();
}

void ThirdPersonInput::MoveInput() {
  // Each stick axis contributes at most half: full forward walks at half the running speed.
  cc->input.x = X * 0.5f;
  cc->input.z = Y * 0.5f;
}

void ThirdPersonInput::CameraInput() {
  // Looked up again each frame until a main camera exists; until then moveDirection keeps its old
  // value. rotateTarget is set only when the camera is found here, so a cameraMain assigned
  // beforehand leaves it as it was.
  if (!cameraMain) {
    engine::Camera* found = engine::Camera::main();
    if (!found) {
      engine::Log::Info(kMissingCamera);
      return;
    }
    cameraMain = found;
    cc->rotateTarget = &found->node();
  }
  cc->UpdateMoveDirection(&cameraMain->transform());
  // The direction is already updated, so she can walk without a follow camera.
  if (!tpCamera) return;
  touchx = engine::Input::Axis("HorizontalTouch");
  touchy = engine::Input::Axis("VerticalTouch");
  tpCamera->RotateCamera(touchx, touchy);
}

void ThirdPersonInput::SprintInput() {
  if (engine::Input::KeyPressed(sprintInput))
    cc->Sprint(true);
  else if (engine::Input::KeyReleased(sprintInput))
    cc->Sprint(false);
}

void ThirdPersonInput::StrafeInput() {
  if (engine::Input::KeyPressed(strafeInput)) cc->Strafe();
}

bool ThirdPersonInput::JumpConditions() const {
  // isGrounded alone is not enough: it holds until the ground is groundMaxDistance away, about
  // 0.125 s at the default rise of 4 and distance of 0.5. Without the isJumping test a second
  // press in that time would restart the jump timer.
  return cc->isGrounded && cc->GroundAngle() < cc->slopeLimit && !cc->isJumping && !cc->stopMove;
}

void ThirdPersonInput::JumpInput() {
  if (engine::Input::KeyPressed(jumpInput) && JumpConditions()) cc->Jump();
}

// --- physics and animation steps ----------------------------------------------------------

void ThirdPersonInput::OnStep() {
  if (!cc) return;
  // Must come first: it refreshes isGrounded, isJumping and stopMove, which MoveCharacter and the
  // turning read in the same step.
  cc->UpdateMotor();
  cc->ControlLocomotionType();
  cc->ControlRotationType();
}

void ThirdPersonInput::OnRootMotion() {
  if (cc) cc->ControlAnimatorRootMotion();
}

}  // namespace game
