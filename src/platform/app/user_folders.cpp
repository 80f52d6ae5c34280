#include "platform/app/user_folders.h"

#include <cstdlib>

namespace platform::Application {
namespace {

// The variable's folder if it names an absolute one (the base directory rules ignore a relative
// one), else the home folder's fallback, else a folder beside where the game was started.
std::filesystem::path userFolder(const char* variable, const char* underHome, const char* lastResort) {
  if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return std::filesystem::path(xdg) / "kelvora";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / underHome / "kelvora";
  return std::filesystem::current_path() / lastResort;
}

}  // namespace

std::filesystem::path configFolder() { return userFolder("XDG_CONFIG_HOME", ".config", "kelvora-config"); }
std::filesystem::path stateFolder() { return userFolder("XDG_STATE_HOME", ".local/state", "kelvora-state"); }

}  // namespace platform::Application
