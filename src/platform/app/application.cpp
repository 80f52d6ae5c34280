/*
 * Keeps the application's process-wide state in one function-local static, created on first use.
 * Quit() only sets a flag that the run loop has to poll, and no call here takes a lock.
 */
#include "platform/app/application.h"

#include <cstdlib>
#include <vector>

namespace platform::Application {
namespace {
struct State {
  std::string identifier = "com.kelvora.household";
  std::filesystem::path dataFolder;
  bool quit = false;
  std::vector<std::function<void(Focus)>> focusListeners;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

const std::string& identifier() { return state().identifier; }
void setIdentifier(std::string id) { state().identifier = std::move(id); }

std::filesystem::path dataFolder() {
  State& s = state();
  // An empty variable counts as unset. The folder is only named here, not created.
  if (!s.dataFolder.empty()) return s.dataFolder;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "kelvora";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "kelvora";
  return std::filesystem::current_path() / "kelvora-data";
}

void setDataFolder(std::filesystem::path folder) { state().dataFolder = std::move(folder); }

void Quit() { state().quit = true; }
bool quitRequested() { return state().quit; }

void addFocusListener(std::function<void(Focus)> listener) { state().focusListeners.push_back(std::move(listener)); }
void notifyFocus(Focus focus) {
  // A listener may add another while being called; walking a copy keeps the iteration valid, and
  // the newcomer waits for the next change.
  auto copy = state().focusListeners;
  for (auto& l : copy) l(focus);
}

}  // namespace platform::Application
