#include <cmath>

#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::Input::Axis;
using engine::Input::KeyHeld;
using engine::Input::KeyPressed;
using engine::Input::KeyReleased;
namespace Key = engine::Key;

class InputTest : public UiTest {};

TEST_F(InputTest, KeyGoesDownAndUpForOneFrameOnly) {
  input().queueKey(Key::Space, true);
  EXPECT_FALSE(KeyPressed(Key::Space));  // latched at the start of the next frame
  frame();
  EXPECT_TRUE(KeyPressed(Key::Space));
  EXPECT_TRUE(KeyHeld(Key::Space));
  input().queueKey(Key::Space, true);  // a held key repeating is no new press
  frame();
  EXPECT_FALSE(KeyPressed(Key::Space));
  EXPECT_TRUE(KeyHeld(Key::Space));
  input().queueKey(Key::Space, false);
  frame();
  EXPECT_TRUE(KeyReleased(Key::Space));
  EXPECT_FALSE(KeyHeld(Key::Space));
  frame();
  EXPECT_FALSE(KeyReleased(Key::Space));

  // Tapped between two frames: seen as down and up in the same frame, not held.
  input().queueKey(Key::Escape, true);
  input().queueKey(Key::Escape, false);
  frame();
  EXPECT_TRUE(engine::Input::BackPressed());
  EXPECT_TRUE(KeyReleased(Key::Escape));
  EXPECT_FALSE(KeyHeld(Key::Escape));
}

TEST_F(InputTest, ReleaseAllLiftsHeldKeysAndFingers) {
  input().queueKey(Key::LeftShift, true);
  input().queuePointer(2, engine::PointerPhase::Down, {10, 10});
  frame();
  input().queueReleaseAll();
  frame();
  EXPECT_TRUE(KeyReleased(Key::LeftShift));
  EXPECT_FALSE(KeyHeld(Key::LeftShift));
  ASSERT_EQ(input().pointers().size(), 1u);
  EXPECT_EQ(input().pointers()[0].phase, engine::PointerPhase::Up);
}

TEST_F(InputTest, AxesByNameAndBadValuesRejected) {
  EXPECT_EQ(Axis("HorizontalTouch"), 0.0f);  // nobody registered it
  engine::Input::SetAxis("HorizontalTouch", 0.25f);
  EXPECT_EQ(Axis("HorizontalTouch"), 0.25f);
  engine::Input::SetAxis("HorizontalTouch", std::nanf(""));
  EXPECT_EQ(Axis("HorizontalTouch"), 0.25f);
  EXPECT_TRUE(log.contains("Input: axis HorizontalTouch set to a value that is not a number; kept at 0.250000."));
}

}  // namespace
}  // namespace ui_test
