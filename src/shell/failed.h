#pragma once
// The level-failed screen: replay, rate the game, or go home.
#include "engine/engine.h"

namespace game {

class failed : public engine::Component {
  KEL_COMPONENT(failed, engine::Component)
 public:
  static constexpr float kFadeRate = 2;

  void OnBegin() override;

  // Buttons.
  void replaybtn();
  void rateus();
  void home();
};

}  // namespace game
