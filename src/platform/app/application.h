#pragma once
// The application as the operating system sees it.
#include <filesystem>
#include <functional>
#include <string>

namespace platform::Application {

// The package identifier the stores and the promotion server know the game by.
const std::string& identifier();
void setIdentifier(std::string id);

// The folder for saves and other per-user data: --data-dir, else $XDG_DATA_HOME/kelvora,
// else ~/.local/share/kelvora.
std::filesystem::path dataFolder();
void setDataFolder(std::filesystem::path folder);

// Quitting ends the run loop of the executable after the current frame.
void Quit();
bool quitRequested();

// Foreground/background changes (window focus on the desktop).
enum class Focus { Foreground, Background };
void addFocusListener(std::function<void(Focus)> listener);
void notifyFocus(Focus focus);

}  // namespace platform::Application
