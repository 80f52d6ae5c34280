#pragma once
// The guidance arrow: rides with the player (its `pos` anchor) and points along the walkable route
// towards `Target`, so it turns at corners instead of pointing through walls.
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/engine.h"
#include "engine/navigation/navigation.h"

namespace engine {
class Camera;
}

namespace game {

class Arrow : public engine::Component {
  KEL_COMPONENT(Arrow, engine::Component)
 public:
  engine::PathAgent* Agent = nullptr;
  glm::vec3 CurrentPath{0};
  engine::Node* Target = nullptr;
  engine::Node* pos = nullptr;

  // The most the arrow closes on its anchor in one frame; per frame, not per second.
  static constexpr float kCatchUpPerFrame = 0.5f;

  void OnBegin() override;
  void OnFrame() override;
  void OnLateFrame() override;

  // The drawn arrow (the child "Pointer"), posed each frame so the player can read it: beside her
  // in the view, turned and tilted so its length shows, scaled with its distance to the camera.
  // Where no such child exists, or no camera shows the world, it is the arrow itself.
  const engine::Node* pointer() const { return pointer_ ? pointer_ : &node(); }
  // Half the drawn arrow's length along its forward, before scaling: tail at -, tip at +.
  static constexpr float kPointerHalfLength = 0.4f;

 private:
  void poseForTheView();
  static glm::vec3 keepInView(const engine::Camera& cam, glm::vec3 spot);
  static std::optional<glm::vec3> nearerBeside(glm::vec3 chest, glm::vec3 one, glm::vec3 other);

  engine::Node* pointer_ = nullptr;
  float side_ = 1;  // +1: to the right of her on screen, -1: to the left
  engine::NavMesh::FollowedRoute route_;
  // The last turn towards a corner: from where, to which corner, and the rotation it gave.
  bool looked_ = false;
  glm::vec3 lookedFrom_{0}, lookedAt_{0};
  glm::quat lookedRotation_{1, 0, 0, 0};
};

// Points the scene's guidance arrow at `node`.
void PointArrowAt(engine::Node* node);

}  // namespace game
