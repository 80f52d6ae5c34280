#pragma once
// A keypad entry's "no": when a PIN or a price is wrong the entry label shakes from side to side
// for a moment as it empties, so a player looking at the pad (not listening for the sound) sees
// it was refused. Sits on the entry label; runs on unscaled time, so it shakes the same whatever
// the game's time scale.
#include "engine/engine.h"

namespace game {

class EntryShake : public engine::Component {
  KEL_COMPONENT(EntryShake, engine::Component)
 public:
  float duration = 0.3f;  // seconds of unscaled time
  float distance = 28;    // the widest swing to either side, in reference pixels
  int swings = 4;         // to and fro, fading out

  // Starts the shake (again from its start, if one runs).
  void shake();
  bool shaking() const { return shaking_; }

  void OnFrame() override;
  // A panel closed mid-shake leaves its entry at home, not off to one side.
  void OnDisabled() override { settle(); }

 private:
  void settle();

  engine::LayoutRect* rect_ = nullptr;
  float homeX_ = 0;
  float elapsed_ = 0;
  bool shaking_ = false;
};

// Shakes the label's entry when it has an EntryShake; a label without one is left still.
void ShakeEntry(engine::Text* label);

}  // namespace game
