/*
 * Picks the config.json to read, preferring the config folder and logging a line when it falls
 * back to the data folder.
 */
#include "app/config_place.h"

#include "engine/core/log.h"

namespace app {

std::filesystem::path ConfigFileToRead(const std::filesystem::path& configFolder,
                                       const std::filesystem::path& dataFolder) {
  auto wanted = configFolder / "config.json";  // not const: each is returned, so moved out
  auto old = dataFolder / "config.json";
  std::error_code ec;
  // With `ec` a failed check counts as absent instead of throwing; with neither file present the
  // config folder's path is returned.
  if (std::filesystem::exists(wanted, ec) || !std::filesystem::exists(old, ec)) return wanted;
  engine::Log::Info("config.json is read from the data folder (" + old.string() + "); its place is now " +
                    wanted.string());
  return old;
}

}  // namespace app
