// The focused button: which one the keys and a controller press, how it moves, and what a
// shortcut key presses.
#include <string>

#include "engine/ui/button_focus.h"
#include "platform/touch/touch_controls.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::ButtonFocus;
using engine::Node;
namespace Key = engine::Key;

// Counts the presses a button sends it.
class PressCounter : public engine::Component {
  KEL_COMPONENT(PressCounter, engine::Component)
 public:
  int presses = 0;
  void Count() { ++presses; }
};
KEL_DEFINE_TYPE(PressCounter)
void PressCounter::Reflect(engine::TypeBuilder<PressCounter>& r) { r.KEL_METHOD(Count); }

class ButtonFocusTest : public UiTest {
 protected:
  engine::Button* counted(const std::string& name, Node* parent, glm::vec2 centre, glm::vec2 size = {200, 100}) {
    engine::Button* b = button(name, parent, centre, size);
    b->node().Add<PressCounter>();
    b->onClick.push_back({&b->node(), "", "Count", 0, ""});
    return b;
  }
  static int presses(const engine::Button* b) { return b->node().Get<PressCounter>()->presses; }
  ButtonFocus& focus() { return e.system<ButtonFocus>(); }
  void tapKey(engine::KeyName k) {
    input().queueKey(k, true);
    frame();
    input().queueKey(k, false);
    frame();
  }
  // The play screen: a pause button with its shortcut, the action and door buttons side by side.
  void playScreen() {
    pause = counted("PauseButton", canvas, {1800, 1000}, {110, 110});
    pause->shortcut = Key::Pause;
    Node* playButtons = panel("PlayButtons", canvas, {960, 540}, {1920, 1080});
    playButtons->Get<engine::Image>()->catchesPointer = false;
    door = counted("doorbtn", playButtons, {1400, 260}, {220, 220});
    action = counted("babypickbtn", playButtons, {1700, 360}, {260, 260});
  }
  engine::Button *pause = nullptr, *door = nullptr, *action = nullptr;
};

TEST_F(ButtonFocusTest, ByItselfTheFocusIsTheFrontPanelsFirstButtonNeverAShortcutsNorACoveredOne) {
  playScreen();
  frame();
  // The action button reads before the door button (it sits higher); the pause button has its own key.
  EXPECT_EQ(focus().focused(), action);
  action->node().SetShown(false);
  EXPECT_EQ(focus().focused(), door);
  door->node().SetShown(false);
  EXPECT_EQ(focus().focused(), nullptr) << "Return must not pause the game";

  // A dialogue bar over the play buttons: its OK is what a player means, and while its message
  // still types nothing is: the play buttons beside the bar are not the keys' to press.
  action->node().SetShown(true);
  Node* bar = panel("DialogueBar", canvas, {700, 200}, {1200, 200});
  engine::Button* ok = counted("OK", bar, {1100, 100}, {220, 120});
  EXPECT_EQ(focus().focused(), ok);
  ok->interactable = false;  // still typing
  EXPECT_EQ(focus().focused(), nullptr);
  ok->interactable = true;

  // A pause card covers everything: only its buttons can be reached.
  Node* cover = panel("PausePanel", canvas, {960, 540}, {1920, 1080});
  engine::Button* resume = counted("Resume", cover, {960, 650});
  counted("Replay", cover, {960, 500});
  EXPECT_EQ(focus().focused(), resume);
  EXPECT_EQ(focus().reachable().size(), 2u);
}

TEST_F(ButtonFocusTest, ArrowsGoToTheNearestButtonThatWayTabStepsInReadingOrder) {
  // A menu: a column of two over a row of three.
  engine::Button* play = counted("Play", canvas, {960, 700});
  engine::Button* settings = counted("Settings", canvas, {960, 560});
  engine::Button* left = counted("Privacy", canvas, {600, 300});
  engine::Button* middle = counted("Rate", canvas, {960, 300});
  engine::Button* right = counted("Ads", canvas, {1320, 300});
  frame();
  EXPECT_EQ(focus().focused(), play);
  EXPECT_FALSE(focus().highlighted());

  struct Step {
    engine::KeyName key;
    engine::Button* lands;
  };
  const Step steps[] = {
      {Key::DownArrow, settings}, {Key::DownArrow, middle},
      {Key::RightArrow, right},   {Key::RightArrow, right} /* nothing further */,
      {Key::UpArrow, settings},   {Key::LeftArrow, left} /* nothing level with it: the nearest to the left */};
  for (const Step& s : steps) {
    tapKey(s.key);
    EXPECT_EQ(focus().focused(), s.lands) << "after key " << s.key;
  }
  EXPECT_TRUE(focus().highlighted());

  tapKey(Key::Tab);
  EXPECT_EQ(focus().focused(), middle);
  input().queueKey(Key::LeftShift, true);
  tapKey(Key::Tab);
  tapKey(Key::Tab);
  input().queueKey(Key::LeftShift, false);
  EXPECT_EQ(focus().focused(), settings);
  tapKey(Key::Tab);
  tapKey(Key::Tab);
  tapKey(Key::Tab);
  tapKey(Key::Tab);
  EXPECT_EQ(focus().focused(), play) << "Tab wraps round";

  // A finger on the screen hides the highlight; the focus stays where it was.
  input().queuePointer(0, engine::PointerPhase::Down, {100, 100});
  frame();
  EXPECT_FALSE(focus().highlighted());
  EXPECT_EQ(focus().focused(), play);
}

TEST_F(ButtonFocusTest, ReturnAndSpacePressTheFocusedButtonAndAChoiceOutOfReachFallsBackForAWhile) {
  engine::Button* play = counted("Play", canvas, {960, 700});
  engine::Button* settings = counted("Settings", canvas, {960, 560});
  frame();
  tapKey(Key::Return);
  tapKey(Key::DownArrow);
  tapKey(Key::Space);
  EXPECT_EQ(presses(play), 1);
  EXPECT_EQ(presses(settings), 1);
  settings->interactable = false;
  EXPECT_EQ(focus().focused(), play);
  settings->interactable = true;
  EXPECT_EQ(focus().focused(), settings) << "the choice comes back with its button";
}

TEST_F(ButtonFocusTest, InPlayTheArrowsAndSpaceSteerWhileReturnPressesAndStartPauses) {
  playScreen();
  Node* zone = panel("Joystick", canvas, {450, 350}, {900, 700});
  zone->Add<platform::Joystick>();
  frame();
  tapKey(Key::Return);
  EXPECT_EQ(presses(action), 1);
  tapKey(Key::RightArrow);
  tapKey(Key::Space);
  EXPECT_EQ(focus().focused(), action) << "the arrows walk";
  EXPECT_EQ(presses(action), 1) << "Space is the game's";
  tapKey(Key::Tab);
  EXPECT_EQ(focus().focused(), door);

  tapKey(Key::Pause);
  EXPECT_EQ(presses(pause), 1);
  // Covered by the pause card, the pause button does not hear its key; the card's Resume does.
  Node* card = panel("PausePanel", canvas, {960, 540}, {1920, 1080});
  engine::Button* resume = counted("Resume", card, {960, 650});
  resume->shortcut = Key::Pause;
  tapKey(Key::Pause);
  EXPECT_EQ(presses(pause), 1);
  EXPECT_EQ(presses(resume), 1);
}

TEST_F(ButtonFocusTest, AControllersStickMovesTheFocusOncePerPushInMenus) {
  engine::Button* play = counted("Play", canvas, {960, 700});
  engine::Button* settings = counted("Settings", canvas, {960, 560});
  engine::Button* exit = counted("Exit", canvas, {960, 420});
  const auto stick = [this](float y) {
    input().setAxis(std::string(engine::ControllerAxis::MoveY), y);
    frame();
  };
  stick(-0.9f);
  stick(-1.0f);
  EXPECT_EQ(focus().focused(), settings) << "held down, it moves once";
  stick(0);
  stick(-0.8f);
  EXPECT_EQ(focus().focused(), exit);
  stick(0.1f);
  stick(0.9f);
  stick(0.4f);  // past the middle only once
  EXPECT_EQ(focus().focused(), settings);
  (void)play;
}

TEST_F(ButtonFocusTest, APanelComingToTheFrontTakesTheKeysFromWhatWasChosenBehindIt) {
  playScreen();
  frame();
  tapKey(Key::Tab);
  ASSERT_EQ(focus().focused(), door);
  // The store and a typing dialogue at once: Return buys nothing and does not open the door.
  Node* store = panel("Store", canvas, {960, 700}, {1920, 760});
  engine::Button* milk = counted("Milk", store, {300, 800});
  Node* bar = panel("DialogueBar", canvas, {960, 170}, {1500, 260});
  engine::Button* ok = counted("OK", bar, {1600, 170}, {220, 120});
  ok->interactable = false;
  frame();
  tapKey(Key::Return);
  EXPECT_EQ(presses(milk), 0);
  EXPECT_EQ(presses(door), 0);
  ok->interactable = true;
  tapKey(Key::Return);
  EXPECT_EQ(presses(ok), 1);
  // Closed, the bar hands the keys back to the store's first button, not to the old choice.
  bar->SetShown(false);
  frame();
  EXPECT_EQ(focus().focused(), milk);
}

TEST_F(ButtonFocusTest, APanelStartsOnItsChosenButtonAndTheBackKeyPressesTheTopCloseButtonOnce) {
  Node* settings = panel("Settings", canvas, {960, 540}, {1200, 800});
  engine::Button* close = counted("Close", settings, {960, 300});
  close->backKey = true;
  counted("Sound", settings, {960, 700});
  Node* quit = panel("Quit", canvas, {960, 540}, {900, 500});
  counted("Yes", quit, {800, 450});
  engine::Button* no = counted("No", quit, {1120, 450});
  no->focusFirst = true;
  no->backKey = true;
  frame();
  EXPECT_EQ(focus().focused(), no) << "the safe answer, though YES reads first";

  // Esc answers the question (the panel on top), and nobody else hears that Esc.
  bool heardBelow = true;
  input().queueKey(Key::Back, true);
  frame();
  heardBelow = engine::Input::BackPressed();
  input().queueKey(Key::Back, false);
  frame();
  EXPECT_EQ(presses(no), 1);
  EXPECT_EQ(presses(close), 0);
  EXPECT_FALSE(heardBelow);

  // With no close button in reach, Esc is left to whoever reads the back key.
  quit->SetShown(false);
  settings->SetShown(false);
  input().queueKey(Key::Back, true);
  frame();
  EXPECT_TRUE(engine::Input::BackPressed());
  input().queueKey(Key::Back, false);
  frame();
}

TEST_F(ButtonFocusTest, UnderAKeypadTheArrowsMoveTheFocusTheDigitsTypeAndSheStandsStill) {
  playScreen();
  Node* zone = panel("Joystick", canvas, {450, 350}, {900, 700});
  auto* stick = zone->Add<platform::Joystick>();
  // The keypad's backdrop covers the play view; the pause button stays above it.
  Node* backdrop = panel("ATMPanel", canvas, {960, 500}, {1920, 900});
  Node* keypad = panel("Keypad", backdrop, {960, 500}, {450, 560});
  engine::Button* one = counted("Key1", keypad, {810, 650}, {130, 100});
  one->shortcut = Key::Alpha0 + 1;
  engine::Button* two = counted("Key2", keypad, {960, 650}, {130, 100});
  two->shortcut = Key::Alpha0 + 2;
  engine::Button* ok = counted("OK", keypad, {1110, 290}, {130, 100});
  ok->focusFirst = true;
  frame();
  EXPECT_EQ(focus().focused(), ok);

  input().queueKey(Key::RightArrow, true);
  frame();
  EXPECT_EQ(stick->Direction(), glm::vec2(0)) << "covered, the stick does not read the keys";
  input().queueKey(Key::RightArrow, false);
  frame();
  tapKey(Key::UpArrow);
  EXPECT_NE(focus().focused(), ok) << "the arrows work the keypad";

  tapKey(Key::Alpha0 + 1);
  tapKey(Key::Alpha0 + 2);
  tapKey(Key::Alpha0 + 1);
  EXPECT_EQ(presses(one), 2);
  EXPECT_EQ(presses(two), 1);
  tapKey(Key::Pause);
  EXPECT_EQ(presses(pause), 1) << "a running clock can always be paused";

  // Closed, the stick steers again.
  backdrop->SetShown(false);
  input().queueKey(Key::RightArrow, true);
  frame();
  EXPECT_GT(stick->Direction().x, 0.0f);
  input().queueKey(Key::RightArrow, false);
  frame();
}

}  // namespace
}  // namespace ui_test
