/*
 * Declares the options common to both programs on the CommandLine it is given, each tied to a
 * field of AppOptions. Nothing is written here: the fields change when the caller parses, so
 * `options` must outlive that call, and an option not given leaves its field as it was.
 */
#include "app/app_options.h"

#include <limits>

namespace app {

void AddAppOptions(CommandLine& cli, AppOptions& options) {
  cli.version(KEL_VERSION);
  cli.path("--data-dir", options.dataDir, "DIR", "folder of the saved progress (default: the user's data folder)");
  cli.text("--scene", options.startScene, "NAME", "scene to start at (default: the launch scene)");
  // The whole 64-bit range is open, 0 included; 18446744073709551616 is refused.
  cli.wholeNumber("--seed", options.seed, 0, std::numeric_limits<std::uint64_t>::max(),
                  "random seed, so a run repeats exactly");
  cli.flag("--memory-store", options.memoryStore, "keep saves in memory only");
  // Over the environment and config.json in the data folder; only https addresses are used.
  cli.text("--promotion-server", options.promotionServer, "URL", "the promotion server's base address (https)");
  cli.text("--geolocation-url", options.geolocationUrl, "URL", "the geolocation service's address (https)");
  cli.text("--geolocation-key", options.geolocationKey, "KEY",
           "the geolocation service's access key (KELVORA_GEOLOCATION_KEY keeps it out of the process list)");
  cli.text("--ca-file", options.caFile, "FILE", "an extra CA bundle (PEM) to trust for the promotion server");
}

}  // namespace app
