#pragma once
// Decides once per launch whether to ask the player for a rating: at least five minutes on the
// clock face's minute count since the reference moment, and only while the main menu (the scene
// at position 1 of the build's list) is showing. Placed from its template by the pop-up manager.
#include "engine/engine.h"

namespace game {

class RatingManager : public engine::Component {
  KEL_COMPONENT(RatingManager, engine::Component)
 public:
  static constexpr int kMenuBuildIndex = 1;
  static constexpr int kMinutesBetweenRequests = 5;

  // The minutes part of an elapsed span (whole minutes after whole hours: 1 h 3 min gives 3).
  static int MinutesComponent(int64_t elapsedSeconds);

  void OnBegin() override;
};

}  // namespace game
