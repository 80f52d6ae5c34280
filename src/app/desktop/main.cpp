// kelvora: the game in a window.
//
//   kelvora [--data-dir DIR] [--scene NAME] [--seed N] [--memory-store] [--size WxH] [--script FILE] [--screenshot FILE [--frames N]] [--log]
//
// The terminal stays quiet: the game's debug lines (and SDL's) go to the log, which --log also
// writes to standard error; a staging script reads them with `print log`.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "app/crash_note.h"
#include "app/desktop/desktop_options.h"
#include "app/desktop/follow_settings.h"
#include "app/desktop/window_verbs.h"
#include "app/game_app.h"
#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"
#include "app/log_file.h"
#include "desktop/session.h"
#include "engine/core/log.h"
#include "platform/app/user_folders.h"
#include "platform/http/image.h"
#include "platform/settings/player_settings.h"

namespace {

constexpr int kNoDisplay = 3;

}  // namespace

int main(int argc, char** argv) {
  app::DesktopOptions parsed;
  if (auto status = app::ParseDesktopOptions(argc, argv, parsed, std::cout, std::cerr)) return *status;
  engine::SetLogEcho(parsed.echoLog);
  app::InstallCrashNotes();
  // A run that keeps nothing (--memory-store) keeps no log file either.
  const auto logFile = parsed.game.memoryStore ? nullptr : app::OpenGameLogFile();
  app::AppOptions& options = parsed.game;
  const std::string& screenshot = parsed.screenshot;
  const std::string& script = parsed.script;
  const long long frames = parsed.frames;
  const bool capture = !screenshot.empty();
  // The player's settings; a run that keeps nothing, or takes a fixed picture, has the defaults.
  const bool keepsSettings = !options.memoryStore && !capture;
  platform::Settings::Load(keepsSettings ? platform::Application::configFolder() / "settings.json" : "");
  const platform::PlayerSettings& chosen = platform::Settings::Current();
  const bool sizeGiven =
      std::any_of(argv + 1, argv + argc, [](const char* a) { return std::string_view(a).rfind("--size", 0) == 0; });
  desktop::SessionSettings settings;
  settings.size = sizeGiven || !keepsSettings ? glm::ivec2{parsed.width, parsed.height}
                                              : glm::ivec2{chosen.windowWidth, chosen.windowHeight};
  settings.fullscreen = parsed.fullscreen || (keepsSettings && chosen.fullscreen);
  settings.vsync = chosen.vsync;
  if (capture) {
    // A screenshot is a fixed run: same frames, same picture, as fast as the machine draws.
    settings.vsync = false;
    settings.sound = false;
    if (!options.seed) options.seed = 1;
  }

  app::GameApp game;
  std::string error;
  // Before any window: a copy that may not run shows nothing.
  if (!game.claimDataFolder(options, &error)) {
    std::cerr << "kelvora: " << error << "\n";
    return app::kDataFolderInUse;
  }
  desktop::SessionFailure failure = desktop::SessionFailure::None;
  auto session = desktop::Session::Open(game.engine(), settings, &error, &failure);
  if (!session) {
    std::cerr << "kelvora: " << error << "\n";
    if (failure == desktop::SessionFailure::NoDisplay || failure == desktop::SessionFailure::NoOpenGL) {
      std::cerr << "kelvora: the desktop game needs a display with OpenGL 3.3. Without one, play the same game with\n"
                   "  kelvora-headless (next to this program), e.g. kelvora-headless --scene \"main game\"\n";
      return kNoDisplay;
    }
    return 2;
  }
  app::FollowSettings(*session, false);
  if (!game.start(options, &error)) {
    std::cerr << "kelvora: " << error << "\n";
    return 2;
  }

  // A headless-style script first (stage a level for a screenshot, say): the same commands as
  // kelvora-headless, run without drawing.
  if (!script.empty()) {
    std::ifstream in(script);
    if (!in) {
      std::cerr << "kelvora: cannot read the script " << script << "\n";
      return 2;
    }
    app::ScriptRunner runner(game.engine(), std::cout, std::cerr);
    app::AddHeadlessVerbs(runner);
    app::AddWindowVerbs(runner, *session);
    runner.addFrameObserver([&session] { session->pumpEvents(); });
    session->setDrawing(false);
    if (runner.run(in) > 0) std::cerr << "kelvora: " << runner.failures() << " script line(s) failed\n";
    session->setDrawing(true);
  }

  if (capture) {
    platform::http::Image picture;
    for (long long f = 1; f <= frames; ++f) {
      session->pollEvents();
      session->frame(1.0f / 60.0f, f == frames ? &picture : nullptr);
    }
    if (!platform::http::encodePng(picture, screenshot, &error)) {
      std::cerr << "kelvora: cannot write the screenshot: " << error << "\n";
      return 1;
    }
    return 0;
  }
  while (session->pollEvents()) session->frame(session->realDelta());
  return 0;
}
