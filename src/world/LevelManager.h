#pragma once
// The level as the player controller sees it. The level manager (a layer up, in the level-play
// library) is its one implementation; the world reaches the level only through this, so the
// player's chore steps build without the level's code and the two never include each other.
// Found by type, as the level manager itself would be.
#include "engine/engine.h"

namespace game {

class LevelManager : public engine::Component {
  KEL_COMPONENT(LevelManager, engine::Component)
 public:
  // The stage a chore step shows, hides and places: actor N (characters[N]), marker N (child N
  // of target_points), player rig N (TPS[N]: 0 the follow camera, 1 the player in the house, 2 the
  // player in the shop), the cut-scene camera (animCam), the ATM pad (atmpanel), the counter's
  // price pad (productcalculatorpanel), the instruction panel, homework board N (puzzlegame[N])
  // and play object N (playObjects[N]).
  virtual engine::Node* actor(int n) const = 0;
  virtual engine::Node* marker(int n) const = 0;
  virtual engine::Node* playerRig(int n) const = 0;
  virtual engine::Node* cutsceneCamera() const = 0;
  virtual engine::Node* atmPanel() const = 0;
  virtual engine::Node* counterPanel() const = 0;
  virtual engine::Node* instructionPanel() const = 0;
  virtual engine::Node* puzzleBoard(int n) const = 0;
  virtual engine::Node* playObject(int n) const = 0;
  // Marker N with this level's zones at its place, and using those zones up (see gamemanager).
  virtual void showMarker(int n, bool shown) = 0;
  virtual void useUpZonesAt(int n) = 0;

  virtual void hideEveryActor() = 0;

  // The on-screen controls (controls) and the countdown (timeCheck).
  virtual void showControls(bool shown) = 0;
  virtual void runCountdown(bool running) = 0;

  // The completion routine, and cut-scene N of the level.
  virtual engine::Routine competelevel() = 0;
  virtual void camanimationcalled(int val) = 0;
};

}  // namespace game
