#pragma once
// The player character's input: the thumb stick's two axes (copied in by the stick) become the
// controller's movement input, the touch pad's two axes turn the follow camera, and the desktop
// keys sprint, strafe and jump. It drives the controller on its own object at the engine's
// moments: start, every frame, every physics step and every animation root-motion step.
#include <string>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "platform/touch/stick_axis_receiver.h"

namespace engine {
class Animator;
}

namespace game {

class ThirdPersonController;
class ThirdPersonCamera;
class LevelManager;

class ThirdPersonInput : public platform::StickAxisReceiver {
  KEL_COMPONENT(ThirdPersonInput, platform::StickAxisReceiver)
 public:
  std::string horizontalInput = "Horizontal";
  std::string verticallInput = "Vertical";
  engine::KeyName jumpInput = engine::Key::Space;
  engine::KeyName strafeInput = engine::Key::Tab;
  engine::KeyName sprintInput = engine::Key::LeftShift;
  std::string rotateCameraXInput = "Mouse X";
  std::string rotateCameraYInput = "Mouse Y";
  ThirdPersonController* cc = nullptr;
  ThirdPersonCamera* tpCamera = nullptr;
  engine::Camera* cameraMain = nullptr;
  float X = 0;  // thumb stick, -1 … 1
  float Y = 0;
  float touchx = 0;  // last touch-pad axes
  float touchy = 0;
  engine::Animator* anim = nullptr;
  LevelManager* GM = nullptr;

  static constexpr const char* kMissingCamera = "Missing a Camera with the tag MainCamera, please add one.";

  void setStickAxes(float x, float y) override;
  // Bound by the scene: the cooking pose.
  void workinput();

  void OnBegin() override;
  void OnFrame() override;
  void OnStep() override;
  void OnRootMotion() override;

 protected:
  virtual void InitilizeController();
  virtual void InitializeTpCamera();
  virtual void InputHandle();
  virtual void MoveInput();
  virtual void CameraInput();
  virtual void SprintInput();
  virtual void StrafeInput();
  virtual void JumpInput();
  virtual bool JumpConditions() const;
};

}  // namespace game
