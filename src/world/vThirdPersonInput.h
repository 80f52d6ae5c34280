#pragma once
// The player character's input: the thumb stick's two axes become the controller's movement input.
#include "engine/engine.h"

namespace game {

class vThirdPersonInput : public engine::Component {
  KEL_COMPONENT(vThirdPersonInput, engine::Component)
 public:
  float X = 0;  // thumb stick, -1..1
  float Y = 0;
};

}  // namespace game
