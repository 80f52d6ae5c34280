#pragma once
// The guidance arrow: rides with the player (its `pos` anchor) and points along the walkable route
// towards `Target`, so it turns at corners instead of pointing through walls.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/engine.h"
#include "engine/navigation/navigation.h"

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

 private:
  engine::NavMesh::FollowedRoute route_;
  // The last turn towards a corner: from where, to which corner, and the rotation it gave.
  bool looked_ = false;
  glm::vec3 lookedFrom_{0}, lookedAt_{0};
  glm::quat lookedRotation_{1, 0, 0, 0};
};

// Points the scene's guidance arrow at `node`.
void PointArrowAt(engine::Node* node);

}  // namespace game
