#pragma once
// The character controller: moves the player's body in the camera-relative direction.
#include <glm/vec3.hpp>

#include "engine/engine.h"

namespace game {

class vThirdPersonController : public engine::Component {
  KEL_COMPONENT(vThirdPersonController, engine::Component)
 public:
  glm::vec3 input{0};  // raw movement input: x sideways, z forwards
};

}  // namespace game
