#pragma once
// The menu's second settings card, for desktop players: music and effects volume, full screen,
// window size, vsync, text size and a key for each action. Each row's button steps its value
// (or, for a key, waits for the next key pressed); every change is saved at once.
#include <vector>

#include "engine/engine.h"

namespace game {

class moresettings : public engine::Component {
  KEL_COMPONENT(moresettings, engine::Component)
 public:
  // Scene fields.
  engine::Node* panel = nullptr;
  // The value labels: music, effects, full screen, window, vsync, text size.
  std::vector<engine::Text*> values;
  // The key labels, one per action (up, down, left, right, press, back, pause).
  std::vector<engine::Text*> keys;

  void OnBegin() override;
  void OnFrame() override;

  // Buttons.
  void openmore();
  void closemore();
  void musicstep();
  void effectsstep();
  void fullscreenswitch();
  void windowstep();
  void vsyncswitch();
  void textstep();
  void choosekey(int action);

 private:
  void show();
  int waiting_ = -1;
  long waitingSince_ = 0;
};

}  // namespace game
