#pragma once
// The follow camera: stays behind and above its target and pulls in at walls.
#include "engine/engine.h"

namespace game {

class vThirdPersonCamera : public engine::Component {
  KEL_COMPONENT(vThirdPersonCamera, engine::Component)
 public:
  engine::GameObject* target = nullptr;
  engine::GameObject* currentTarget = nullptr;

  void SetMainTarget(engine::GameObject* newTarget);
};

}  // namespace game
