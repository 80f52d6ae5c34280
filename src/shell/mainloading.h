#pragma once
// The launch screen: switches sound effects and music back on for this run, shows itself for
// three seconds and fades to the main menu.
#include "engine/engine.h"

namespace game {

class mainloading : public engine::Component {
  KEL_COMPONENT(mainloading, engine::Component)
 public:
  static constexpr double kShowSeconds = 3;
  static constexpr float kFadeRate = 2;

  void OnBegin() override;

 private:
  engine::Routine launch();
};

}  // namespace game
