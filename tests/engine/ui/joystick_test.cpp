/*
 * Steers an on-screen stick with simulated fingers, keys and direct calls, and compares its axes
 * with what the receiver component gets. Each test starts with a stick on a zone, base and thumb,
 * or loads the same arrangement from scene text, and runs a frame so the stick can find its
 * receiver. Finger events sent through events() take effect at once, while queued keys and inertia
 * need frame() to advance. The receiver and the callback counters belong to the fixture, so they
 * carry over between steps of a test.
 */
#include <cmath>

#include "platform/touch/touch_controls.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::Node;
using platform::Joystick;
using platform::JoystickKind;

// Stands in for the game's input component.
class StickSink : public platform::StickAxisReceiver {
  KEL_COMPONENT(StickSink, platform::StickAxisReceiver)
 public:
  float X = 0, Y = 0;
  // Counts calls, so a test can tell a repeated equal value from no call at all.
  int updates = 0;
  void setStickAxes(float x, float y) override {
    X = x;
    Y = y;
    ++updates;
  }
};
KEL_DEFINE_TYPE(StickSink)
void StickSink::Reflect(engine::TypeBuilder<StickSink>&) {}

// A zone over the left half of the screen; the base (radius 100) centred at (400, 300).
class JoystickTest : public UiTest {
 protected:
  JoystickTest() {
    platform::RegisterTouchTypes();
    (void)StickSink::StaticType();  // known by name to the scene files below
    // The receiver has to exist before makeStick runs its frame, because the stick looks for it
    // then.
    sink = e.CreateObject("Player")->Add<StickSink>();
  }
  Joystick* makeStick(JoystickKind kind, float deadZone = 0, bool inertia = false) {
    // Spans x 0 to 960 and y 0 to 1080. Its bottom-left corner is also the canvas's, so the base's
    // position inside the zone equals its screen position.
    zone = panel("Stick", canvas, {480, 540}, {960, 1080});
    base = panel("Base", zone, {400, 300}, {200, 200});
    thumb = e.CreateObject("Thumb", base);
    thumb->Add<engine::LayoutRect>();
    // Configured before it is added to the node, so the kind and dead zone are in place before the
    // first frame. The node takes ownership, and the returned pointer must not be used after the
    // zone is destroyed.
    auto owned = std::make_unique<Joystick>();
    owned->kind = kind;
    owned->deadZone = deadZone;
    owned->inertia = inertia;
    auto* stick = static_cast<Joystick*>(zone->Add(std::move(owned)));
    stick->onMoveEnd.push_back([this] { ++moveEnds; });
    stick->onTouchUp.push_back([this] { ++touchUps; });
    frame();  // OnBegin: finds the receiver
    return stick;
  }
  // Offset from the base centre, which equals the axes times the base radius of 100.
  glm::vec2 thumbOffset() const { return thumb->Get<engine::LayoutRect>()->anchoredPosition; }

  StickSink* sink = nullptr;
  Node* zone = nullptr;
  Node* base = nullptr;
  Node* thumb = nullptr;
  int moveEnds = 0;
  int touchUps = 0;
};

TEST_F(JoystickTest, AxesStayInTheUnitDisc) {
  struct Case {
    glm::vec2 finger;  // offset from the base centre, pixels
    float deadZone;
    glm::vec2 axes;
  };
  const float d = std::sqrt(0.5f);
  // Offsets are divided by the radius, then limited to length 1: (50, 0) gives 0.5, while (300,
  // 300) keeps its direction and gives 0.7071 on both axes. With a dead zone of 0.5, a pull of 0.3
  // reads as zero but 0.6 stays 0.6, so values beyond the dead zone are not rescaled.
  for (const Case& c : {Case{{50, 0}, 0, {0.5f, 0}}, Case{{0, -100}, 0, {0, -1}}, Case{{300, 0}, 0, {1, 0}},
                        Case{{300, 300}, 0, {d, d}}, Case{{-30, 0}, 0.5f, {0, 0}}, Case{{0, 60}, 0.5f, {0, 0.6f}}}) {
    SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y << " dead zone " << c.deadZone);
    Joystick* stick = makeStick(JoystickKind::Fixed, c.deadZone);
    events().pointerDown(1, {400, 300});
    events().pointerMove(1, glm::vec2(400, 300) + c.finger);
    EXPECT_NEAR(stick->Horizontal(), c.axes.x, 1e-4);
    EXPECT_NEAR(stick->Vertical(), c.axes.y, 1e-4);
    EXPECT_NEAR(sink->X, c.axes.x, 1e-4);
    EXPECT_NEAR(sink->Y, c.axes.y, 1e-4);
    EXPECT_NEAR(glm::length(thumbOffset()), glm::length(c.axes) * 100, 1e-2);
    events().pointerUp(1, glm::vec2(400, 300) + c.finger);
    // Removed at once, so the next case's zone does not share the same area, finger and receiver
    // with this one.
    e.DestroyAtOnce(zone);
  }
}

TEST_F(JoystickTest, ReceiverGetsTheAxesOnDragReleaseAndEveryFrame) {
  Joystick* stick = makeStick(JoystickKind::Fixed);
  // Building the stick has already run a frame, so updates are counted from here.
  const int before = sink->updates;
  events().pointerDown(1, {400, 300});
  events().pointerMove(1, {400, 380});
  EXPECT_EQ(sink->Y, stick->Vertical());
  EXPECT_NEAR(sink->Y, 0.8f, 1e-5);
  frame();
  frame();
  // One call for each of the press, the move and the two frames makes four; more are allowed.
  EXPECT_GE(sink->updates, before + 4);
  // Game code stopping the player is overwritten by the next frame's copy while the finger holds.
  sink->Y = 0;
  frame();
  EXPECT_NEAR(sink->Y, 0.8f, 1e-5);

  // Without inertia the release itself zeroes the receiver and fires both callbacks; no frame runs
  // before the checks.
  events().pointerUp(1, {400, 380});
  EXPECT_EQ(sink->Y, 0.0f);
  EXPECT_EQ(moveEnds, 1);
  EXPECT_EQ(touchUps, 1);
}

TEST_F(JoystickTest, ReleaseByNameResetsAndHidesADynamicStick) {
  Joystick* stick = makeStick(JoystickKind::Dynamic);
  EXPECT_FALSE(base->shownSelf());
  // The base appears under the finger, wherever it lands in the zone.
  events().pointerDown(1, {700, 800});
  EXPECT_TRUE(base->shownSelf());
  EXPECT_EQ(base->Get<engine::LayoutRect>()->screenRect().center(), glm::vec2(700, 800));
  // The offset (60, 80) has length 100, exactly the radius, so the axes are (0.6, 0.8) with no
  // limiting.
  events().pointerMove(1, {760, 880});
  EXPECT_NEAR(sink->X, 0.6f, 1e-5);

  // The method is looked up by this string, which the scene's button below uses too, so renaming
  // it breaks both.
  ASSERT_TRUE(e.CallMethod(*stick, "MYJOY_FUN"));
  EXPECT_FALSE(base->shownSelf());
  EXPECT_EQ(stick->Direction(), glm::vec2(0));
  EXPECT_EQ(sink->X, 0.0f);
  EXPECT_EQ(sink->Y, 0.0f);
  EXPECT_EQ(thumbOffset(), glm::vec2(0));
  EXPECT_FALSE(stick->touched());
  EXPECT_EQ(moveEnds, 1);
  EXPECT_EQ(touchUps, 1);
  // The finger that was released by name no longer steers.
  events().pointerMove(1, {800, 800});
  events().pointerUp(1, {800, 800});
  EXPECT_EQ(sink->X, 0.0f);
  EXPECT_EQ(touchUps, 1);
}

TEST_F(JoystickTest, ScriptedAxesHoldAndInertiaEasesBack) {
  Joystick* stick = makeStick(JoystickKind::Fixed);
  // A length of 2 is limited to 1, and the value holds over later frames although no finger is
  // down.
  ASSERT_TRUE(stick->SetAxes(0, 2));
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(sink->Y, 1.0f);
  // A value that is not a number is refused as a whole, leaving the earlier axes in force.
  EXPECT_FALSE(stick->SetAxes(std::nanf(""), 0));
  EXPECT_EQ(sink->Y, 1.0f);
  // Setting zero by script ends the move, just as lifting a finger does.
  stick->SetAxes(0, 0);
  EXPECT_EQ(sink->Y, 0.0f);
  EXPECT_EQ(moveEnds, 1);
  moveEnds = 0;

  stick->inertia = true;
  stick->inertiaSpeed = 6;
  events().pointerDown(1, {400, 300});
  events().pointerMove(1, {500, 300});
  for (int i = 0; i < 10; ++i) frame();  // 1/6 s at 6 per second
  EXPECT_NEAR(sink->X, 1.0f, 1e-4);
  events().pointerUp(1, {500, 300});
  // One frame takes off 6 / 60 = 0.1, leaving 0.9. The end of the move is reported when the stick
  // is back at zero, not when the finger lifts.
  frame();
  EXPECT_NEAR(sink->X, 0.9f, 1e-4);
  EXPECT_EQ(moveEnds, 0);
  // Nine more steps would reach zero; the tenth absorbs rounding, so the exact comparison holds.
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(sink->X, 0.0f);
  EXPECT_EQ(moveEnds, 1);
}

TEST_F(JoystickTest, KeysSteerWhileNoFingerHolds) {
  makeStick(JoystickKind::Fixed);
  // W and D together point to (1, 1), which is shortened to length 1 like a finger's pull.
  input().queueKey(engine::Key::W, true);
  input().queueKey(engine::Key::D, true);
  frame();
  EXPECT_NEAR(sink->X, std::sqrt(0.5f), 1e-5);
  EXPECT_NEAR(sink->Y, std::sqrt(0.5f), 1e-5);
  input().queueKey(engine::Key::W, false);
  input().queueKey(engine::Key::D, false);
  frame();
  EXPECT_EQ(sink->X, 0.0f);
  EXPECT_EQ(moveEnds, 1);
}

TEST_F(JoystickTest, LoadsFromASceneAndAButtonReleasesIt) {
  // The zone's anchors give it the left half of the screen. Stop sits 100 units in from the
  // top-right corner, at (1820, 980), where the click below lands.
  const std::string scene = R"({"objects": [
    {"name": "Player", "components": [{"type": "StickSink"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Stick", "components": [
         {"type": "LayoutRect", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
         {"type": "Image"},
         {"type": "Joystick", "kind": "Dynamic", "deadZone": 0.1}],
       "children": [{"name": "Base", "components": [{"type": "LayoutRect", "sizeDelta": [200, 200]}, {"type": "Image"}],
                     "children": [{"name": "Thumb", "components": [{"type": "LayoutRect"}]}]}]},
      {"name": "Stop", "components": [
         {"type": "LayoutRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-100, -100]},
         {"type": "Image"},
         {"type": "Button", "onClick": [{"target": "Canvas/Stick", "method": "MYJOY_FUN"}]}]}]}]})";
  ASSERT_TRUE(e.LoadSceneText(scene, "stick.json", "stick")) << (log.lines().empty() ? "" : log.lines().back().text);
  frame();
  auto* loaded = e.FindComponent<Joystick>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->kind, JoystickKind::Dynamic);
  auto* player = e.FindComponent<StickSink>();
  events().pointerDown(1, {300, 300});
  events().pointerMove(1, {300, 200});
  EXPECT_NEAR(player->Y, -1.0f, 1e-5);
  // Finger 1 still holds the stick here, so it is the button's call that zeroes the axes.
  EXPECT_EQ(events().click({1820, 980}), e.Find("Canvas/Stop"));
  EXPECT_EQ(player->Y, 0.0f);
  // The release hid the base, and a lookup by path does not return a hidden node.
  EXPECT_EQ(e.Find("Canvas/Stick/Base"), nullptr);
}

}  // namespace
}  // namespace ui_test
