#include "app/app_options.h"

#include <limits>

namespace app {

void AddAppOptions(CommandLine& cli, AppOptions& options) {
  cli.path("--data-dir", options.dataDir, "DIR", "folder of the saved progress (default: the user's data folder)");
  cli.text("--scene", options.startScene, "NAME", "scene to start at (default: the launch scene)");
  cli.wholeNumber("--seed", options.seed, 0, std::numeric_limits<std::uint64_t>::max(),
                  "random seed, so a run repeats exactly");
  cli.flag("--memory-store", options.memoryStore, "keep saves in memory only");
}

}  // namespace app
