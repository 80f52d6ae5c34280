#pragma once
// A door's open flag. It sits on child 0 of a door zone, next to the clip player holding the
// door's "door" swing; the player controller reads it at the zone and sets it when it opens.
#include "engine/engine.h"

namespace game {

class door : public engine::Component {
  KEL_COMPONENT(door, engine::Component)
 public:
  bool dooropen = false;
};

}  // namespace game
