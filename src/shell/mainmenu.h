#pragma once
// The main menu: play, the settings panel with the sound and music switches, exit (with the
// quit confirmation), the privacy policy, rating and remove-ads links. The switches act on the
// persistent players' outputs, so a change lasts for the rest of the run.
#include <vector>

#include "engine/engine.h"

namespace game {

class mainmenu : public engine::Component {
  KEL_COMPONENT(mainmenu, engine::Component)
 public:
  static constexpr float kFadeRate = 2;

  // Scene fields, in declaration order.
  engine::Node* settingpanel = nullptr;
  // Entry 0 the sound switch, entry 1 the music switch; child 0 of each shows "on", child 1 "off".
  std::vector<engine::Node*> buttons;
  int a = 0;

  void OnBegin() override;
  void OnFrame() override;

  // Buttons.
  void playbtn();
  void settingbtn();
  void closebtn();
  void soundbtn();
  void musicbtn();
  void exitbtn();
  void pp();
  void rateus();
  void removeads();

  // Shows and applies the saved switch values.
  void musicvaluescheck();

 private:
  engine::Node* switchAt(size_t index) const;
};

}  // namespace game
