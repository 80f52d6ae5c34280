#pragma once
// The guidance arrow: floats over the player and points along the walkable route to its target.
#include "engine/engine.h"

namespace game {

class Arrow : public engine::Component {
  KEL_COMPONENT(Arrow, engine::Component)
 public:
  engine::GameObject* Target = nullptr;
};

}  // namespace game
