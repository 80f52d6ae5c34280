#pragma once
// The application as the operating system sees it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

// Hands an address (a web page, a store deep link) to the system's address handler. Only
// "http", "https" and "market" addresses are accepted; anything else is refused with an error
// line and returns false. Every accepted address is recorded and logged; it is handed to the
// desktop's handler (xdg-open, started without a shell) only when that has been allowed, so
// headless runs and tests never open anything.
bool OpenAddress(const std::string& url);
void setOpenAddressesWithSystem(bool allowed);
const std::vector<std::string>& openedAddresses();

// Foreground/background changes (window focus on the desktop).
enum class Focus { Foreground, Background };
void addFocusListener(std::function<void(Focus)> listener);
void notifyFocus(Focus focus);

}  // namespace platform::Application
