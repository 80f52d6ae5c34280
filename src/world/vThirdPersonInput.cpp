/*
 * Turns stick, key and touch input into calls on the controller that sits on the same object.
 * Start looks up the components and hands this object to the camera as its target. Update writes
 * the movement input first, passes on camera, sprint, strafe and jump, and refreshes the animator
 * last. FixedUpdate drives the motor separately, with the input the latest Update left. Without a
 * controller both return at once.
 */
#include "world/vThirdPersonInput.h"

#include "engine/animation/animation.h"
#include "game/gamemanager.h"
#include "world/vThirdPersonCamera.h"
#include "world/vThirdPersonController.h"

namespace game {

KEL_DEFINE_TYPE(vThirdPersonInput)

void vThirdPersonInput::Reflect(engine::TypeBuilder<vThirdPersonInput>& r) {
  r.field("horizontalInput", &vThirdPersonInput::horizontalInput)
      .field("verticallInput", &vThirdPersonInput::verticallInput)
      .field("jumpInput", &vThirdPersonInput::jumpInput)
      .field("strafeInput", &vThirdPersonInput::strafeInput)
      .field("sprintInput", &vThirdPersonInput::sprintInput)
      .field("rotateCameraXInput", &vThirdPersonInput::rotateCameraXInput)
      .field("rotateCameraYInput", &vThirdPersonInput::rotateCameraYInput)
      .field("cc", &vThirdPersonInput::cc)
      .field("tpCamera", &vThirdPersonInput::tpCamera)
      .field("cameraMain", &vThirdPersonInput::cameraMain)
      .field("X", &vThirdPersonInput::X)
      .field("Y", &vThirdPersonInput::Y)
      .field("touchx", &vThirdPersonInput::touchx)
      .field("touchy", &vThirdPersonInput::touchy)
      .field("anim", &vThirdPersonInput::anim)
      .method("workinput", &vThirdPersonInput::workinput);
}

// The values stay until the next call, so letting go of the stick has to send 0, 0 or MoveInput
// keeps feeding the old direction.
void vThirdPersonInput::setStickAxes(float x, float y) {
  X = x;
  Y = y;
}

void vThirdPersonInput::workinput() {
  if (cc) cc->foodmaking();
}

// --- start --------------------------------------------------------------------------------

void vThirdPersonInput::Start() {
  anim = GetComponent<engine::Animator>();
  GM = GetComponent<gamemanager>();
  InitilizeController();
  InitializeTpCamera();
}

void vThirdPersonInput::InitilizeController() {
  cc = GetComponent<vThirdPersonController>();
  if (cc) cc->Init();
}

void vThirdPersonInput::InitializeTpCamera() {
  // A camera that is already assigned is kept; the search is the fallback. If it finds none,
  // CameraInput leaves out the touch rotation.
  if (!tpCamera) tpCamera = engine::FindObjectOfType<vThirdPersonCamera>();
  if (tpCamera) tpCamera->SetMainTarget(&gameObject());
}

// --- every frame --------------------------------------------------------------------------

void vThirdPersonInput::Update() { InputHandle(); }

void vThirdPersonInput::InputHandle() {
  if (!cc) return;  // nothing to drive
  MoveInput();
  CameraInput();
  SprintInput();
  StrafeInput();
  JumpInput();
  cc->UpdateAnimator();
}

void vThirdPersonInput::MoveInput() {
  // Each stick axis contributes at most half: full forward walks at half the running speed.
  cc->input.x = X * 0.5f;
  cc->input.z = Y * 0.5f;
}

void vThirdPersonInput::CameraInput() {
  // The main camera is looked up on first use and the lookup is repeated each frame until it
  // succeeds, with a log line and no move direction update meanwhile. rotateTarget is set at that
  // moment only, so a cameraMain assigned beforehand leaves it as it was.
  if (!cameraMain) {
    engine::Camera* found = engine::Camera::main();
    if (!found) {
      engine::Debug::Log(kMissingCamera);
      return;
    }
    cameraMain = found;
    cc->rotateTarget = &found->gameObject();
  }
  cc->UpdateMoveDirection(&cameraMain->transform());
  if (!tpCamera) return;
  touchx = engine::Input::GetAxis("HorizontalTouch");
  touchy = engine::Input::GetAxis("VerticalTouch");
  tpCamera->RotateCamera(touchx, touchy);
}

void vThirdPersonInput::SprintInput() {
  if (engine::Input::GetKeyDown(sprintInput))
    cc->Sprint(true);
  else if (engine::Input::GetKeyUp(sprintInput))
    cc->Sprint(false);
}

void vThirdPersonInput::StrafeInput() {
  if (engine::Input::GetKeyDown(strafeInput)) cc->Strafe();
}

// Uses cc without a check, so it relies on InputHandle having returned when cc is null. The slope
// comparison is strict: ground at exactly slopeLimit already refuses the jump.
bool vThirdPersonInput::JumpConditions() const {
  return cc->isGrounded && cc->GroundAngle() < cc->slopeLimit && !cc->isJumping && !cc->stopMove;
}

void vThirdPersonInput::JumpInput() {
  if (engine::Input::GetKeyDown(jumpInput) && JumpConditions()) cc->Jump();
}

// --- physics and animation steps ----------------------------------------------------------

void vThirdPersonInput::FixedUpdate() {
  if (!cc) return;
  cc->UpdateMotor();
  cc->ControlLocomotionType();
  cc->ControlRotationType();
}

void vThirdPersonInput::OnAnimatorMove() {
  if (cc) cc->ControlAnimatorRootMotion();
}

}  // namespace game
