// The browser's keys and touches as the engine hears them.
#include "web/web_key_map.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

namespace K = engine::Key;

TEST(WebKeyMap, BrowserKeysBecomeTheEnginesCodes) {
  struct Case {
    std::string_view key, code;
    engine::KeyName expected;
  };
  const Case cases[] = {
      {"w", "KeyW", 'w'},
      {"W", "KeyW", 'w'},  // with Shift or Caps Lock: still the walk key
      {"ArrowUp", "ArrowUp", K::UpArrow},
      {"ArrowLeft", "ArrowLeft", K::LeftArrow},
      {"Escape", "Escape", K::Escape},  // the back key
      {"Enter", "Enter", K::Return},
      {"Enter", "NumpadEnter", K::Return},
      {" ", "Space", K::Space},
      {"Shift", "ShiftLeft", K::LeftShift},
      {"Shift", "ShiftRight", K::RightShift},
      {"Control", "ControlRight", K::RightControl},
      {"1", "Digit1", '1'},
      {"1", "Numpad1", '1'},  // the number pad types digits as the number row does
      {"Backspace", "Backspace", K::Backspace},
      {"F5", "F5", K::None},
      {"é", "Quote", K::None},  // two bytes of UTF-8: no engine key
      {"Dead", "BracketLeft", K::None},
      {"Unidentified", "", K::None},
      {"", "", K::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(web::MapWebKey(c.key, c.code), c.expected) << "key \"" << c.key << "\" code \"" << c.code << "\"";
}

TEST(WebTouchIds, EachHeldTouchHasItsOwnPointerFromOneAndFreedIdsAreReused) {
  web::TouchIds ids;
  // The browser's identifiers are any numbers; the engine's pointers count from 1 (0 is the mouse).
  EXPECT_EQ(ids.idFor(700, true), 1);
  EXPECT_EQ(ids.idFor(12, true), 2);
  EXPECT_EQ(ids.idFor(99, true), 3);
  EXPECT_EQ(ids.idFor(12, false), 2) << "a held touch keeps its pointer";
  EXPECT_EQ(ids.idFor(5, false), -1) << "a touch never started has none";
  ids.release(12);
  EXPECT_EQ(ids.idFor(12, false), -1);
  EXPECT_EQ(ids.idFor(13, true), 2) << "the lowest free pointer";
  EXPECT_EQ(ids.idFor(700, false), 1);
  ids.clear();
  EXPECT_EQ(ids.idFor(700, false), -1);
  // More fingers than a hand and a half: the rest are not heard, rather than sharing a pointer.
  for (long t = 0; t < 16; ++t) EXPECT_EQ(ids.idFor(t, true), t + 1);
  EXPECT_EQ(ids.idFor(100, true), -1);
}

}  // namespace
