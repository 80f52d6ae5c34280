#pragma once
// kelvora-headless's command line.
#include <iosfwd>
#include <optional>
#include <string>

#include "app/game_app.h"

namespace app {

struct HeadlessOptions {
  AppOptions game;
  std::string script = "-";  // "-": standard input
  bool echoLog = false;      // debug lines to standard error as well
};

// Nothing when the run should go on; otherwise the exit status (see CommandLine::parse). Without
// --seed the seed is 1: headless runs repeat exactly unless asked otherwise.
std::optional<int> ParseHeadlessOptions(int argc, const char* const* argv, HeadlessOptions& options, std::ostream& out,
                                        std::ostream& err);

}  // namespace app
