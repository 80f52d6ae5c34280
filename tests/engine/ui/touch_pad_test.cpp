/*
 * Drives a touch pad with queued finger events and direct SetAxes calls, then reads the result
 * back as named axes. Queued moves count once frame() runs, which turns that frame's total
 * movement into axis values; scripted values stay across frames.
 */
#include "platform/touch/touch_controls.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::PointerPhase;
using engine::Input::Axis;

class TouchPadTest : public UiTest {
 protected:
  TouchPadTest() {
    // Covers the screen's right half, x from 960 to 1920.
    Node* area = panel("Pad", canvas, {1440, 540}, {960, 1080});
    pad = area->Add<platform::TouchPad>();
  }
  using Node = engine::Node;
  platform::TouchPad* pad = nullptr;
};

TEST_F(TouchPadTest, DragsReadByNameAndZeroOnceTheFingerRestsOrLifts) {
  input().queuePointer(4, PointerPhase::Down, {1200, 500});
  frame();
  EXPECT_EQ(Axis("HorizontalTouch"), 0.0f);
  // Two moves in one frame add up: 192 px right, 54 px down of 1920 x 1080, times 60.
  input().queuePointer(4, PointerPhase::Move, {1300, 500});
  input().queuePointer(4, PointerPhase::Move, {1392, 446});
  frame();
  EXPECT_NEAR(Axis("HorizontalTouch"), 6.0f, 1e-4);
  EXPECT_NEAR(Axis("VerticalTouch"), -3.0f, 1e-4);
  frame();  // held still
  EXPECT_EQ(Axis("HorizontalTouch"), 0.0f);
  // The drag continues off the pad and is still the pad's.
  input().queuePointer(4, PointerPhase::Move, {392, 446});
  frame();
  // 392 - 1392 is -1000 px, and -1000 / 1920 * 60 = -31.25; x = 392 is left of the pad's edge at
  // 960.
  EXPECT_NEAR(Axis("HorizontalTouch"), -31.25f, 1e-3);
  input().queuePointer(4, PointerPhase::Up, {392, 446});
  frame();
  frame();
  EXPECT_EQ(Axis("HorizontalTouch"), 0.0f);
  EXPECT_EQ(Axis("VerticalTouch"), 0.0f);
}

TEST_F(TouchPadTest, ScriptedAxesHoldUntilChangedAndHidingZeroesThem) {
  ASSERT_TRUE(pad->SetAxes(0.5f, -0.25f));
  frame();
  frame();
  EXPECT_EQ(Axis("HorizontalTouch"), 0.5f);
  EXPECT_EQ(Axis("VerticalTouch"), -0.25f);
  // One bad value refuses the pair: the 0 is dropped too, as the 0.5 read below shows.
  EXPECT_FALSE(pad->SetAxes(0, std::nanf("")));
  EXPECT_EQ(Axis("VerticalTouch"), -0.25f);

  pad->node().SetShown(false);
  // No frame runs before this read: hiding zeroes the axes at once.
  EXPECT_EQ(Axis("HorizontalTouch"), 0.0f);
  pad->node().SetShown(true);
  frame();
  EXPECT_EQ(Axis("HorizontalTouch"), 0.5f);
  pad->SetAxes(0, 0);
  frame();
  EXPECT_EQ(Axis("HorizontalTouch"), 0.0f);
}

}  // namespace
}  // namespace ui_test
