#pragma once
// The browser's keyboard events → the engine's key codes, as the desktop's key map does for SDL:
// printable keys are their lower-case character, Escape is the back key, the arrows, shifts and
// controls have codes of their own. Pure, so it is tested without a browser.
#include <string_view>

#include "engine/input/input.h"

namespace web {

// `key` and `code` are KeyboardEvent.key and KeyboardEvent.code ("a"/"KeyA", "ArrowUp"/"ArrowUp",
// "Shift"/"ShiftLeft"). Key::None for a key the game has no use for.
engine::KeyName MapWebKey(std::string_view key, std::string_view code);

// Pointer ids for touches: the mouse is 0, each touch held gets the lowest free id from 1, as
// the desktop numbers SDL's fingers.
class TouchIds {
 public:
  // The id of the browser's touch `identifier`, given a new one when `allocate`; -1 when unknown.
  int idFor(long identifier, bool allocate);
  void release(long identifier);
  void clear() { count_ = 0; }

 private:
  static constexpr int kMaxTouches = 16;
  struct Held {
    long identifier;
    int id;
  };
  Held held_[kMaxTouches]{};
  int count_ = 0;
};

}  // namespace web
