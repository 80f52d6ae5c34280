/*
 * Translates browser key names into the engine's key values, and gives the browser's touch
 * identifiers small pointer ids that are reused once free.
 */
#include "web/web_key_map.h"

namespace web {

engine::KeyName MapWebKey(std::string_view key, std::string_view code) {
  namespace K = engine::Key;
  struct Named {
    std::string_view name;
    engine::KeyName key;
  };
  // By KeyboardEvent.code where the side matters, else by KeyboardEvent.key.
  static constexpr Named kCodes[] = {
      {"ShiftLeft", K::LeftShift},       {"ShiftRight", K::RightShift}, {"ControlLeft", K::LeftControl},
      {"ControlRight", K::RightControl}, {"NumpadEnter", K::Return},
  };
  // Codes are tried first because both Shift keys report the same key name, "Shift", which the
  // table below would always turn into the left one.
  for (const Named& n : kCodes)
    if (code == n.name) return n.key;
  static constexpr Named kKeys[] = {
      {"ArrowUp", K::UpArrow},
      {"ArrowDown", K::DownArrow},
      {"ArrowLeft", K::LeftArrow},
      {"ArrowRight", K::RightArrow},
      {"Escape", K::Escape},
      {"Enter", K::Return},
      {"Tab", K::Tab},
      {"Backspace", K::Backspace},
      {"Pause", K::Pause},
      {"Shift", K::LeftShift},
      {"Control", K::LeftControl},
      {"GoBack", K::Back},
      {"BrowserBack", K::Back},
      {"Spacebar", K::Space},
      {"Esc", K::Escape},
  };
  for (const Named& n : kKeys)
    if (key == n.name) return n.key;
  // One printable ASCII character: letters in lower case, the rest as they are.
  if (key.size() == 1) {
    // The size is in bytes, so a letter such as "é", two bytes in UTF-8, ends as None. "Q" becomes
    // 81 - 65 + 97 = 113, which is "q".
    const auto c = static_cast<unsigned char>(key[0]);
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    if (c >= 32 && c < 127) return c;
  }
  return K::None;
}

int TouchIds::idFor(long identifier, bool allocate) {
  for (int i = 0; i < count_; ++i)
    if (held_[i].identifier == identifier) return held_[i].id;
  if (!allocate || count_ == kMaxTouches) return -1;
  int id = 1;
  // Finds the lowest free id: with 1 and 3 held, 1 is taken, 2 is not, and the break keeps id at
  // 2.
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (int i = 0; i < count_; ++i) taken = taken || held_[i].id == id;
    if (!taken) break;
  }
  held_[count_++] = {identifier, id};
  return id;
}

void TouchIds::release(long identifier) {
  for (int i = 0; i < count_; ++i)
    if (held_[i].identifier == identifier) {
      // The last entry fills the gap. Order does not matter, since lookups scan the whole used
      // part.
      held_[i] = held_[--count_];
      return;
    }
}

}  // namespace web
