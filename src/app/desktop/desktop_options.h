#pragma once
// kelvora's command line. It lives beside the headless one, away from the window code, so both
// are read by the same parser and tested without a display.
#include <iosfwd>
#include <optional>
#include <string>

#include "app/game_app.h"

namespace app {

struct DesktopOptions {
  AppOptions game;
  int width = 1280;  // window size in screen coordinates
  int height = 720;
  std::string script;      // headless commands run before the first frame; empty: none
  std::string screenshot;  // PNG to write after `frames` frames, then exit; empty: play
  long long frames = 90;
  bool fullscreen = false;  // start on the whole screen (F11 switches either way)
  bool echoLog = false;     // the game's debug lines on standard error too
};

// Nothing when the run should go on; otherwise the exit status (see CommandLine::parse).
std::optional<int> ParseDesktopOptions(int argc, const char* const* argv, DesktopOptions& options, std::ostream& out,
                                       std::ostream& err);

}  // namespace app
