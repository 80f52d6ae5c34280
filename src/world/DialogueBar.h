#pragma once
// The dialogue bar as the player controller sees it: the one way to show the next instruction
// message. The dialogue bar (typingmanager, a layer up) implements it and is found by type.
#include "engine/engine.h"

namespace game {

class DialogueBar : public engine::Component {
  KEL_COMPONENT(DialogueBar, engine::Component)
 public:
  virtual void messagecalling() = 0;
  // Shows the bar and types message `index` at once, whatever the step.
  virtual void typeMessage(int index) = 0;
  // Sets the step counter: the next message is this step's.
  virtual void setStep(int step) = 0;
};

}  // namespace game
