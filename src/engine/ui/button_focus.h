#pragma once
// The focused button: what the keyboard and a game controller press, for a player without a
// finger on the screen. It only ever considers the buttons a finger could press now: shown,
// interactable, and the top-most thing at their centre (a panel drawn over one hides it).
//
//   Arrow keys (a controller's cross, and its stick in menus) move the focus to the nearest
//   button in that direction; Tab and Shift+Tab step through the buttons in reading order (top
//   to bottom, left to right); Return or Space press the focused button.
//   Until the player chooses one, and again once the chosen one goes out of reach, the focus is
//   the front-most panel's first button in reading order: the dialogue's OK over the play
//   buttons, the pause card's first button over everything, the action button among the play
//   buttons. A button with a shortcut key is pressed by that key wherever the focus is, and is
//   never the focus by itself (the pause button answers Pause, not Return).
//   While steering controls are live (the thumb stick reads the arrow keys in play, Space jumps),
//   the arrows, the stick and Space are theirs: the focus moves with Tab, and Return presses.
//
// The highlight shows from the first key or controller button that works the focus, and hides as
// soon as a finger touches the screen: a mouse player never sees it.
#include <vector>

#include "engine/core/single_instance.h"
#include "engine/core/system.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

namespace engine {

class PointerRouter;

class ButtonFocus : public EngineSystem {
 public:
  // After the fingers: a tap and a key in one frame act in the order a player made them.
  static constexpr int kOrder = InputSystem::kOrder + 20;

  enum class Move { Up, Down, Left, Right, Next, Previous };
  struct Candidate {
    Button* button = nullptr;
    ScreenRect rect;
  };

  explicit ButtonFocus(Engine& engine);
  int order() const override { return kOrder; }
  void onInput() override;

  // The buttons a finger could press now, in draw order (the last one drawn on top).
  std::vector<Candidate> reachable() const;
  // The button Return would press now, or null.
  Button* focused() const;
  // Whether the highlight is to be drawn (on `focused()`).
  bool highlighted() const { return highlighted_; }

  // What the keys do, callable directly (tests, other devices). Each shows the highlight.
  void move(Move direction);
  // Presses the focused button as a finger would; false when there is none.
  bool press();

 private:
  void pressShortcuts();
  void readControllerStick();

  InputSystem& input_;
  PointerRouter& router_;
  Ref<Button> chosen_;
  bool highlighted_ = false;
  bool stickArmed_ = true;  // the controller's stick came back to the middle since its last move
};

}  // namespace engine
