// kelvora-web-headless: a smoke test of the engine in WebAssembly, run by Node. It starts the game
// from the files embedded in the program (/assets, /resources), runs a few seconds of frames and
// prints the scene it started in and the scene it reached; or, given `-`, runs the headless
// runner's commands from standard input (those of kelvora-headless, `autoplay` included).
//
//   node kelvora-web-headless.js [SECONDS]        (default 12: the launch scene hands over to the menu)
//   node kelvora-web-headless.js - < script
//
// Saves are kept in memory and reminders are not written: this program proves the engine runs in
// the browser's machine; it is not the web edition, whose saves go to the browser's storage.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "app/component_types.h"
#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"
#include "engine/engine.h"
#include "platform/kvstore/kvstore.h"
#include "platform/notifications/notification_center.h"
#include "platform/prefs/prefs.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string activeName(const engine::Engine& engine) {
  return engine.activeScene() ? engine.activeScene()->name() : std::string("(none)");
}

}  // namespace

namespace {
int run(int argc, char** argv);
}

int main(int argc, char** argv) {
  // Uncaught, an exception ends a WebAssembly program with nothing but a number.
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "kelvora-web-headless: stopped by an error: " << e.what() << "\n";
    return 3;
  }
}

namespace {

int run(int argc, char** argv) {
  double seconds = 12;
  const bool script = argc > 1 && std::string(argv[1]) == "-";
  if (argc > 1 && !script) {
    char* end = nullptr;
    seconds = std::strtod(argv[1], &end);
    if (end == argv[1] || *end != '\0' || !(seconds > 0) || seconds > 600) {
      std::cerr << "kelvora-web-headless: SECONDS must be a number above 0 and at most 600, not \"" << argv[1] << "\"\n";
      return 2;
    }
  }
  engine::Resources::SetAssetRoot("/assets");
  engine::Resources::SetResourceRoot("/resources");

  engine::Engine engine;
  app::RegisterComponentTypes();
  platform::SavedKeys::UseStore(platform::MakeMemoryStore());
  platform::notifications::NotificationCenter::UseMemoryOnly();

  std::string error;
  if (!engine.LoadBuildList(engine::Resources::AssetRoot() / "scenes" / "build.json", &error)) {
    std::cerr << "kelvora-web-headless: " << error << "\n";
    return 2;
  }
  if (engine.buildList().empty()) {
    std::cerr << "kelvora-web-headless: the build's scene list is empty\n";
    return 2;
  }
  const std::string launch = engine.buildList()[0].name;
  engine.LoadScene(launch);
  if (activeName(engine) != launch || !engine.lastLoadError().empty()) {
    std::cerr << "kelvora-web-headless: scene \"" << launch << "\" did not load: "
              << (engine.lastLoadError().empty() ? std::string("no reason given") : engine.lastLoadError()) << "\n";
    return 2;
  }
  if (script) {
    app::ScriptRunner runner(engine, std::cout, std::cerr);
    app::AddHeadlessVerbs(runner);
    const int failures = runner.run(std::cin);
    if (failures > 0) std::cerr << "kelvora-web-headless: " << failures << " script line(s) failed\n";
    return failures > 0 ? 1 : 0;
  }
  std::cout << "launch scene: " << launch << "\n";
  const int frames = int(seconds / kFrame + 0.5);
  for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  std::cout << "after " << frames << " frames (" << seconds << " s): " << activeName(engine) << "\n";
  return 0;
}

}  // namespace
