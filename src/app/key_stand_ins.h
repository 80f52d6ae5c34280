#pragma once
// The keys the player chose for the game's actions, as the fronts' input hears them: chosen key →
// the action's own key, for every action whose key was changed (the desktop's window and the
// browser's page both apply these).
#include <map>

#include "engine/input/input.h"
#include "platform/settings/player_settings.h"

namespace app {

std::map<engine::KeyName, engine::KeyName> KeyStandIns(const platform::PlayerSettings& s);

}  // namespace app
