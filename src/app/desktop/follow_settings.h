#pragma once
// The player's settings on the desktop: read at start (unless the run keeps nothing), put to the
// window, the sound and the keys, and followed as the player changes them in the menu.
#include "platform/settings/player_settings.h"

namespace desktop {
class Session;
}

namespace app {

// The keys the game should hear instead of the ones the player chose: chosen key → the action's
// own key, for every action whose key was changed.
std::map<engine::KeyName, engine::KeyName> KeyStandIns(const platform::PlayerSettings& s);

// Applies the settings that need no new window now (sound, text, keys, vsync) and, with
// `window`, the window's too; and every later change.
void FollowSettings(desktop::Session& session, bool window);

}  // namespace app
