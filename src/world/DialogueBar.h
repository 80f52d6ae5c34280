#pragma once
// The dialogue bar as the player controller sees it: the one way to show the next instruction
// message. The dialogue bar (typingmanager, a layer up) implements it and is found by type.
#include "engine/engine.h"

namespace game {

class DialogueBar : public engine::Component {
  KEL_COMPONENT(DialogueBar, engine::Component)
 public:
  virtual void messagecalling() = 0;
};

}  // namespace game
