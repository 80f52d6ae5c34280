#pragma once
// The player controller: trigger zones, the action and door buttons, and every chore step.
#include "engine/engine.h"

namespace game {

class gamemanager;

class playercontroller : public engine::Component {
  KEL_COMPONENT(playercontroller, engine::Component)
 public:
  int cartvalue = 0;

  // The ATM's cash cut-scene, after the right code.
  void atmmachinework();

  void Start() override;

 private:
  gamemanager* GM = nullptr;
};

}  // namespace game
