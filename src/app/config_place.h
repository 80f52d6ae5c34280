#pragma once
// Which config.json the run reads: the config folder's ($XDG_CONFIG_HOME/kelvora); while it has
// none, the data folder's, where it lived before, with a line in the log saying where to move it.
#include <filesystem>

namespace app {

std::filesystem::path ConfigFileToRead(const std::filesystem::path& configFolder,
                                       const std::filesystem::path& dataFolder);

}  // namespace app
