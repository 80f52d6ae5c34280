#include <cmath>

#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::Input::GetAxis;
using engine::Input::GetKey;
using engine::Input::GetKeyDown;
using engine::Input::GetKeyUp;
namespace Key = engine::Key;

class InputTest : public UiTest {};

TEST_F(InputTest, KeyGoesDownAndUpForOneFrameOnly) {
  input().queueKey(Key::Space, true);
  EXPECT_FALSE(GetKeyDown(Key::Space));  // latched at the start of the next frame
  frame();
  EXPECT_TRUE(GetKeyDown(Key::Space));
  EXPECT_TRUE(GetKey(Key::Space));
  input().queueKey(Key::Space, true);  // a held key repeating is no new press
  frame();
  EXPECT_FALSE(GetKeyDown(Key::Space));
  EXPECT_TRUE(GetKey(Key::Space));
  input().queueKey(Key::Space, false);
  frame();
  EXPECT_TRUE(GetKeyUp(Key::Space));
  EXPECT_FALSE(GetKey(Key::Space));
  frame();
  EXPECT_FALSE(GetKeyUp(Key::Space));

  // Tapped between two frames: seen as down and up in the same frame, not held.
  input().queueKey(Key::Escape, true);
  input().queueKey(Key::Escape, false);
  frame();
  EXPECT_TRUE(engine::Input::GetBackKeyDown());
  EXPECT_TRUE(GetKeyUp(Key::Escape));
  EXPECT_FALSE(GetKey(Key::Escape));
}

TEST_F(InputTest, ReleaseAllLiftsHeldKeysAndFingers) {
  input().queueKey(Key::LeftShift, true);
  input().queuePointer(2, engine::PointerPhase::Down, {10, 10});
  frame();
  input().queueReleaseAll();
  frame();
  EXPECT_TRUE(GetKeyUp(Key::LeftShift));
  EXPECT_FALSE(GetKey(Key::LeftShift));
  ASSERT_EQ(input().pointers().size(), 1u);
  EXPECT_EQ(input().pointers()[0].phase, engine::PointerPhase::Up);
}

TEST_F(InputTest, AxesByNameAndBadValuesRejected) {
  EXPECT_EQ(GetAxis("HorizontalTouch"), 0.0f);  // nobody registered it
  engine::Input::SetAxis("HorizontalTouch", 0.25f);
  EXPECT_EQ(GetAxis("HorizontalTouch"), 0.25f);
  engine::Input::SetAxis("HorizontalTouch", std::nanf(""));
  EXPECT_EQ(GetAxis("HorizontalTouch"), 0.25f);
  EXPECT_TRUE(log.contains("Input: axis HorizontalTouch set to a value that is not a number; kept at 0.250000."));
}

}  // namespace
}  // namespace ui_test
