#pragma once
// The follow camera on the camera rig: stays behind and above its target, turns with the touch
// pad and pulls in when something of `cullingLayer` comes between the camera and the character.
// It moves its own object, which carries the scene's main camera.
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
  // Nearest hit of rays from `from` through the four corners, within `maxDistance`; the hit
  // distance is also kept in cullingDistance, where the last step of the pull-in reads it.
  // The farthest distance up to `wanted` (not below the close-up limit) at which the camera,
  // behind `pivot` along `dir`, touches nothing solid and sees both the pivot and her hips.
  float ClearDistance(const glm::vec3& pivot, const glm::vec3& dir, float wanted) const;
  bool CullingRayCast(const glm::vec3& from, const glm::vec3 (&corners)[4], float maxDistance, float* hitDistance);
};

// Wraps an angle into -360 … 360 and clamps it to min … max.
float ClampAngle(float angle, float min, float max);

}  // namespace game
