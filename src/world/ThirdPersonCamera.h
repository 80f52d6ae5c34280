#pragma once
// The follow camera on the camera rig: stays behind and above its target and turns with the touch
// pad. Where walls or furniture of `cullingLayer` press in, it rises and looks down over her before
// it closes in, never lets a solid cut into its near plane or hide her, and fades her figure when it
// must come nearer than her shoulder. It moves its own object, which carries the scene's main camera.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/engine.h"
#include "engine/physics/layer_mask.h"

namespace game {

class ThirdPersonCamera : public engine::Component {
  KEL_COMPONENT(ThirdPersonCamera, engine::Component)
 public:
  engine::Node* target = nullptr;  // the node followed
  float smoothCameraRotation = 12;
  engine::LayerMask cullingLayer = engine::LayerMask::Of({0});
  bool lockCamera = false;
  float rightOffset = 0;
  float defaultDistance = 2.5f;
  float height = 1.4f;
  float smoothFollow = 10;
  float xMouseSensitivity = 3;
  float yMouseSensitivity = 3;
  float yMinLimit = -40;
  float yMaxLimit = 80;
  int indexList = 0;
  int indexLookPoint = 0;
  float offSetPlayerPivot = 0;
  std::string currentStateName;
  engine::Node* currentTarget = nullptr;
  glm::vec2 movementSpeed{0};

  // State.
  // The hidden node that carries the view's turn: a root of the camera's scene, which it leaves
  // with (a destroy queued from here while the scene is torn down would outlive the scene).
  engine::Node* targetLookAt = nullptr;
  glm::vec3 currentTargetPos{0};
  glm::vec3 lookPoint{0};
  glm::vec3 current_cPos{0};
  glm::vec3 desired_cPos{0};
  engine::Camera* _camera = nullptr;
  float distance = 5;
  float mouseY = 0;
  float mouseX = 0;
  float currentHeight = 0;
  float cullingDistance = 0;
  float checkHeightRadius = 0.4f;
  float clipPlaneMargin = 0;
  float forward = -1;
  float xMinLimit = -360;
  float xMaxLimit = 360;
  float cullingHeight = 0.2f;
  float cullingMinDist = 0.1f;
  // How far above `height` the camera has risen to look over her (0 when nothing presses it).
  float lift = 0;
  // Her figure's opacity as drawn: below 1 while the camera is nearer than her shoulder.
  float figureFade = 1;

  // Follows `newTarget` from now on, starting from its rotation.
  void SetMainTarget(engine::Node* newTarget);
  // Follows `newTarget` for a while; null goes back to the main target.
  void SetTarget(engine::Node* newTarget);
  // Turns the view by pad axes: x about the vertical, y up and down (limited unless locked).
  void RotateCamera(float x, float y);
  // Places the look-at node on the target and resets the angles, distance and height.
  void Init();

  void OnBegin() override;
  void OnStep() override;

 private:
  void CameraMovement();
  // Behind her: picks the rise and the distance, eased, and clear of every solid.
  void FollowView(const glm::vec3& camDir, float dt);
  // The cart's view just in front of her: drawn back only as far as a shelf or a wall makes it.
  void CartView(const glm::vec3& camDir, float dt);
  // Fades her figure (all of it but what she carries) by how near the camera has come to her.
  void FadeFigure(const glm::vec3& cameraAt);
  void CollectFigure();
  float BallRadius() const;

  std::vector<engine::MeshRenderer*> figure_;  // her own parts, gathered when the target changes
  engine::Node* figureOf_ = nullptr;
};

// Wraps an angle into -360 … 360 and clamps it to min … max.
float ClampAngle(float angle, float min, float max);

}  // namespace game
