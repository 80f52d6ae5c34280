#pragma once
// The focused button: what the keyboard and a game controller press, for a player without a
// finger on the screen. It only ever considers the buttons a finger could press now: shown,
// interactable, and the top-most thing at their centre (a panel drawn over one hides it).
//
//   Arrow keys (a controller's cross, and its stick in menus) move the focus to the nearest
//   button in that direction; Tab and Shift+Tab step through the buttons in reading order (top
//   to bottom, left to right); Return or Space press the focused button.
//   The focus belongs to the front-most panel (the parent of the last button drawn, shown and
//   uncovered, that is not a key's own): when another panel comes to the front, the keys start
//   on its `focusFirst` button, else on its first in reading order that is not a key's own: the
//   dialogue's OK over the play buttons (nothing while the message still types: Return waits for
//   it), RESUME on the pause card, the action button among the play buttons. A choice made with
//   the keys holds while its panel stays in front and its button can be pressed.
//   A button with a shortcut key is pressed by that key wherever the focus is (the pause button
//   by Pause, a keypad's digits by the number keys), and one marked `backKey` by the back key
//   (Esc): the top-most one answers, and the key is then used up for the frame. A key's own button
//   is the focus by itself only where its panel asks for it (Return does not pause the game).
//   While steering controls are live and uncovered (the thumb stick reads the arrow keys in play,
//   Space jumps), the arrows, the stick and Space are theirs: the focus moves with Tab, and Return
//   presses. Under a panel that covers them (a keypad over the play view) the arrows move the focus.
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
  // The same and the shown ones that cannot be pressed yet (a dialogue's OK while it types).
  std::vector<Candidate> shown() const;
  // The button Return would press now, or null.
  Button* focused() const;
  // Whether the highlight is to be drawn (on `focused()`).
  bool highlighted() const { return highlighted_; }

  // What the keys do, callable directly (tests, other devices). Each shows the highlight.
  void move(Move direction);
  // Presses the focused button as a finger would; false when there is none.
  bool press();

 private:
  // The button whose parent is the panel in front, or null.
  static const Candidate* frontPanel(const std::vector<Candidate>& all);
  // The panel's button the keys start on: its `focusFirst` one, else the first in reading order
  // that can be pressed and is not a key's own; null when none can (a dialogue still typing keeps
  // Return to itself).
  static Button* startOf(const Candidate* front, const std::vector<Candidate>& all);
  bool samePanel(const Candidate* front) const;
  void choose(Button* b, const std::vector<Candidate>& all);
  void pressShortcuts();
  void readControllerStick();

  InputSystem& input_;
  PointerRouter& router_;
  Ref<Button> chosen_;
  const Node* chosenPanel_ = nullptr;  // the panel in front when it was chosen; only compared
  Ref<Button> panelGuard_;             // alive while that panel may still be compared
  bool highlighted_ = false;
  bool stickArmed_ = true;  // the controller's stick came back to the middle since its last move
};

}  // namespace engine
