/*
 * Describes the windowed program's command line and reads it into DesktopOptions. The shared
 * options are added first, then the window, script and screenshot ones, and parse's result is
 * returned unchanged: nothing to go on, or a status to exit with.
 */
#include "app/desktop/desktop_options.h"

#include "app/app_options.h"

namespace app {

std::optional<int> ParseDesktopOptions(int argc, const char* const* argv, DesktopOptions& options, std::ostream& out,
                                       std::ostream& err) {
  CommandLine cli("kelvora",
                  "Plays the game in a window. Mouse or touch is the finger; WASD or the arrow keys steer;\n"
                  "Esc is the back key; Tab, the arrows and Return work the buttons; a game controller plays\n"
                  "too; F11 switches full screen. --screenshot renders N frames (default 90) at 60 per second\n"
                  "of game time, writes the last one as a PNG and exits.");
  AddAppOptions(cli, options.game);
  // Each side is checked on its own, so "63x720" is refused.
  cli.dimensions("--size", options.width, options.height, 64, 8192, "window size (default 1280x720)");
  cli.flag("--fullscreen", options.fullscreen, "start on the whole screen (F11 switches back)");
  cli.text("--script", options.script, "FILE", "headless commands to run first (to stage a level)");
  cli.text("--screenshot", options.screenshot, "FILE", "render, write the last frame as a PNG and exit");
  // The lower bound of 1 means there is a last frame to write.
  cli.wholeNumber("--frames", options.frames, 1, 1000000, "frames rendered for --screenshot (default 90)");
  cli.flag("--log", options.echoLog, "echo the game's debug lines to standard error");
  return cli.parse(argc, argv, out, err);
}

}  // namespace app
