#pragma once
// The folders a desktop keeps per user besides the data folder (see application.h): settings
// that a player may edit or copy, and what a run leaves behind for whoever looks into a fault.
#include <filesystem>

namespace platform::Application {

// $XDG_CONFIG_HOME/kelvora, else ~/.config/kelvora: config.json and settings.json.
std::filesystem::path configFolder();
// $XDG_STATE_HOME/kelvora, else ~/.local/state/kelvora: the log file and crash notes.
std::filesystem::path stateFolder();

}  // namespace platform::Application
