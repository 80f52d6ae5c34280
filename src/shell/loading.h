#pragma once
// The loading screen before the main game: shows for at least four seconds, then loads the main
// game in the background and switches to it directly, without a fade.
#include "engine/engine.h"

namespace game {

class loading : public engine::Component {
  KEL_COMPONENT(loading, engine::Component)
 public:
  static constexpr double kShowSeconds = 4;
  static constexpr const char* kMainGame = "main game";

  void OnBegin() override;

 private:
  engine::Routine load();
};

}  // namespace game
