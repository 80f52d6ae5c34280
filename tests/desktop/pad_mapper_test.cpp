// A game controller through the pad mapping, with a fake device (readings written by hand): the
// sticks reach the on-screen stick and the touch pad's axes, the buttons press what a player
// means.
#include <gtest/gtest.h>

#include <string>

#include "desktop/pad_mapper.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button_focus.h"
#include "platform/touch/touch_controls.h"

namespace {

using desktop::PadReading;

// Stands in for the player's input component: keeps what the stick last wrote.
class StickInbox : public platform::StickAxisReceiver {
  KEL_COMPONENT(StickInbox, platform::StickAxisReceiver)
 public:
  glm::vec2 axes{0};
  void setStickAxes(float x, float y) override { axes = {x, y}; }
};
KEL_DEFINE_TYPE(StickInbox)
void StickInbox::Reflect(engine::TypeBuilder<StickInbox>&) {}

class Presses : public engine::Component {
  KEL_COMPONENT(Presses, engine::Component)
 public:
  int count = 0;
  void Count() { ++count; }
};
KEL_DEFINE_TYPE(Presses)
void Presses::Reflect(engine::TypeBuilder<Presses>& r) { r.KEL_METHOD(Count); }

class PadMapperTest : public ::testing::Test {
 protected:
  PadMapperTest() {
    engine::SetLogEcho(false);
    engine::RegisterEngineTypes();
    platform::RegisterTouchTypes();
    engine::Screen::setSize({1920, 1080});
    inbox = e.CreateObject("Player")->Add<StickInbox>();
    canvas = e.CreateObject("Canvas");
    canvas->Add<engine::Canvas>();
    stick = area("Joystick", {450, 350}, {900, 700})->Add<platform::Joystick>();
    pad = area("TouchPad", {1440, 450}, {960, 900})->Add<platform::TouchPad>();
    action = button("Action", {1700, 360});
    pause = button("Pause", {1800, 1000});
    pause->shortcut = engine::Key::Pause;
    frame();
  }
  engine::Node* area(const std::string& name, glm::vec2 centre, glm::vec2 size) {
    engine::Node* o = e.CreateObject(name, canvas);
    auto* r = o->Add<engine::LayoutRect>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = centre;
    r->sizeDelta = size;
    o->Add<engine::Image>();
    return o;
  }
  engine::Button* button(const std::string& name, glm::vec2 centre) {
    engine::Node* o = area(name, centre, {200, 200});
    o->Add<Presses>();
    auto* b = o->Add<engine::Button>();
    b->onClick.push_back({o, "", "Count", 0, ""});
    return b;
  }
  static int presses(const engine::Button* b) { return b->node().Get<Presses>()->count; }
  void frame() { e.Frame(1.0f / 60); }
  // The controller held like this for one frame.
  void hold(const PadReading& r) {
    mapper.apply(r);
    frame();
  }

  engine::LogCapture log;
  engine::Engine e;
  desktop::PadMapper mapper{e.system<engine::InputSystem>()};
  engine::Node* canvas = nullptr;
  StickInbox* inbox = nullptr;
  platform::Joystick* stick = nullptr;
  platform::TouchPad* pad = nullptr;
  engine::Button *action = nullptr, *pause = nullptr;
};

TEST_F(PadMapperTest, TheLeftStickWalksThroughTheThumbStickPastItsDeadZone) {
  struct Case {
    glm::vec2 pushed, walks;
  };
  const Case cases[] = {
      {{0, 1}, {0, 1}},          // full forward
      {{0.1f, -0.15f}, {0, 0}},  // resting slack
      {{0.6f, 0}, {0.5f, 0}},    // half way past the dead zone
      {{1, 1}, {0.7071f, 0.7071f}},
  };
  for (const Case& c : cases) {
    PadReading r;
    r.leftStick = c.pushed;
    hold(r);
    EXPECT_NEAR(stick->Horizontal(), c.walks.x, 1e-3) << c.pushed.x << ", " << c.pushed.y;
    EXPECT_NEAR(stick->Vertical(), c.walks.y, 1e-3) << c.pushed.x << ", " << c.pushed.y;
    EXPECT_NEAR(inbox->axes.y, c.walks.y, 1e-3);
  }
  mapper.release();
  frame();
  EXPECT_EQ(inbox->axes, glm::vec2(0));
}

TEST_F(PadMapperTest, TheRightStickTurnsTheCameraThroughTheTouchPadsAxes) {
  PadReading r;
  r.rightStick = {1, -1};
  hold(r);
  // 45 units a second at full push, over a 60th of a second; the push is stretched past the dead
  // zone along its own direction, so each axis of a diagonal gets 1/sqrt(2) of it.
  EXPECT_NEAR(engine::Input::Axis("HorizontalTouch"), 0.75f * 0.7071f, 1e-3);
  EXPECT_NEAR(engine::Input::Axis("VerticalTouch"), -0.75f * 0.7071f, 1e-3);
  hold(PadReading{});
  EXPECT_EQ(engine::Input::Axis("HorizontalTouch"), 0.0f);
}

TEST_F(PadMapperTest, SouthPressesTheActionButtonEastIsTheBackKeyAndStartPauses) {
  PadReading r;
  r.south = true;
  hold(r);
  hold(r);  // held: one press
  hold(PadReading{});
  EXPECT_EQ(presses(action), 1);
  EXPECT_EQ(presses(pause), 0);

  r = {};
  r.east = true;
  hold(r);
  EXPECT_TRUE(engine::Input::BackPressed());
  hold(PadReading{});

  r = {};
  r.start = true;
  hold(r);
  EXPECT_EQ(presses(pause), 1);
  EXPECT_EQ(presses(action), 1);
}

TEST_F(PadMapperTest, LettingGoLiftsEveryButtonAndCentresBothSticks) {
  PadReading r;
  r.leftStick = {0, 1};
  r.rightStick = {1, 0};
  r.up = true;
  hold(r);
  EXPECT_TRUE(engine::Input::KeyHeld(engine::Key::UpArrow));
  mapper.release();
  frame();
  EXPECT_FALSE(engine::Input::KeyHeld(engine::Key::UpArrow));
  EXPECT_EQ(engine::Input::Axis(engine::ControllerAxis::MoveY), 0.0f);
  EXPECT_EQ(engine::Input::Axis(engine::ControllerAxis::LookX), 0.0f);
}

}  // namespace
