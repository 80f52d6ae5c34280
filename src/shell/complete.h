#pragma once
// The level-complete screen: scores the run with one to three stars from the share of the time
// limit that was left, saves them, unlocks the next level, and offers replay, next level and home.
// Everything lasting is saved while the screen opens, so leaving it by any way keeps the result.
#include <vector>

#include "engine/engine.h"

namespace game {

class complete : public engine::Component {
  KEL_COMPONENT(complete, engine::Component)
 public:
  static constexpr float kFadeRate = 2;
  static constexpr float kThreeStarPercent = 60;
  static constexpr float kTwoStarPercent = 45;
  static constexpr float kInterstitialDelay = 1.5f;
  static constexpr int kLastLevel = 10;

  // Scene fields.
  float starPercent = 0;             // seconds left ÷ time limit × 100
  std::vector<engine::Node*> stars;  // first, second, third star; inactive until scored
  engine::Text* tm = nullptr;        // the level number

  // 3 at or above 60 %, 2 at or above 45 %, else 1 (every completion earns a star).
  static int StarsFor(float percent);

  void OnBegin() override;

  void starcheck();
  // Buttons.
  void replaybtn();
  void nextbtn();
  void home();
};

}  // namespace game
