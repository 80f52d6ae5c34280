#pragma once
// The player's settings on the desktop: read at start (unless the run keeps nothing), put to the
// window, the sound and the keys, and followed as the player changes them in the menu.
#include "app/key_stand_ins.h"
#include "platform/settings/player_settings.h"

namespace desktop {
class Session;
}

namespace app {

// Applies the settings that need no new window now (sound, text, keys, vsync) and, with
// `window`, the window's too; and every later change.
void FollowSettings(desktop::Session& session, bool window);

}  // namespace app
