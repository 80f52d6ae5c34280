#pragma once
// The level as the chore rows and the player controller see it. The level manager (a layer up,
// in the level-play library) is its one implementation; the world reaches the level only through
// this, so the chore steps build without the level's code and the two never include each other.
// Found by type, as the level manager itself would be.
#include "engine/engine.h"

namespace game {

class LevelManager : public engine::Component {
  KEL_COMPONENT(LevelManager, engine::Component)
 public:
  // How many markers there are (0 to markerCount() - 1).
  virtual int markerCount() const = 0;
  // Marker N with this level's zones at its place, and using those zones up (see gamemanager).
  virtual void showMarker(int n, bool shown) = 0;
  virtual void useUpZonesAt(int n) = 0;

  // Hides every actor (the whole characters list).
  virtual void hideEveryActor() = 0;

  // The on-screen controls (controls) and the countdown (timeCheck).
  virtual void showControls(bool shown) = 0;
  virtual void runCountdown(bool running) = 0;

  // The completion routine, and cut-scene N of the level.
  virtual engine::Routine competelevel() = 0;
  virtual void camanimationcalled(int val) = 0;
};

}  // namespace game
