#pragma once
// A game controller as the game hears it, kept apart from SDL so it can be checked with a fake
// device: the left stick is a second thumb on the on-screen stick, the right stick turns the
// camera as the touch pad does (both through the engine's controller axes), the south button is
// Return (it presses the focused button: the action button, the dialogue's OK, a menu's choice),
// the east button the back key, Start the Pause key (the pause button's shortcut) and the cross
// the arrow keys (walking in play, moving the focus in menus).
#include <glm/vec2.hpp>

namespace engine {
class InputSystem;
}

namespace desktop {

// One look at the controllers: sticks in -1 … 1 with right and up positive, buttons held or not.
struct PadReading {
  glm::vec2 leftStick{0}, rightStick{0};
  bool south = false, east = false, start = false;
  bool up = false, down = false, left = false, right = false;  // the cross
};

class PadMapper {
 public:
  // Sticks read 0 inside this share of their travel (worn sticks never rest at exactly 0), and
  // the rest of the travel is stretched to 0 … 1, so a gentle push is a gentle walk.
  static constexpr float kDeadZone = 0.2f;

  explicit PadMapper(engine::InputSystem& input) : input_(input) {}
  // Between frames: hands the changes since the last reading to the engine.
  void apply(const PadReading& now);
  // Lets go of everything (the controller went away, the window lost the keyboard).
  void release() { apply(PadReading{}); }

 private:
  engine::InputSystem& input_;
  PadReading last_;
};

// The stick with the dead zone taken out, as the game receives it.
glm::vec2 WithoutDeadZone(glm::vec2 stick);

}  // namespace desktop
