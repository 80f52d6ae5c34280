#pragma once
// Whatever turns the thumb stick into movement. The game's input component derives from this, so
// the stick can find it by type and feed it without platform code naming a game class.
#include "engine/engine.h"

namespace platform {

class StickAxisReceiver : public engine::Component {
  KEL_COMPONENT(StickAxisReceiver, engine::Component)
 public:
  // Both in -1 … 1, within the unit disc; called every time the stick's axes are updated.
  virtual void setStickAxes(float x, float y) = 0;
};

}  // namespace platform
