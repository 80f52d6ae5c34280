#include "app/key_stand_ins.h"

namespace app {

std::map<engine::KeyName, engine::KeyName> KeyStandIns(const platform::PlayerSettings& s) {
  std::map<engine::KeyName, engine::KeyName> out;
  const auto defaults = platform::PlayerSettings::DefaultKeys();
  for (int a = 0; a < platform::kKeyActionCount; ++a) {
    const engine::KeyName chosen = s.keys[static_cast<size_t>(a)];
    // A default key already means its action (w walks, Esc goes back): it needs no stand-in.
    if (chosen != defaults[static_cast<size_t>(a)])
      out[chosen] = platform::ActionKey(static_cast<platform::KeyAction>(a));
  }
  return out;
}

}  // namespace app
