// kelvora-headless: the game without a window, driven by a script.
//
//   kelvora-headless [--data-dir DIR] [--scene NAME] [--script FILE|-] [--seed N] [--memory-store] [--log]
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"

namespace {

void usage(std::ostream& out) {
  out << "usage: kelvora-headless [--data-dir DIR] [--scene NAME] [--script FILE|-] [--seed N] [--memory-store] [--log]\n"
         "  Runs the game without a window. The script (standard input by default) holds one command per\n"
         "  line: frames N, seconds S, tap PATH, load SCENE, pref set KEY int|float|text VALUE,\n"
         "  print scene|active PATH|text PATH|pref KEY|log|sounds, and more (see the README).\n";
}

}  // namespace

int main(int argc, char** argv) {
  app::AppOptions options;
  std::string script = "-";
  bool echoLog = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* name) -> std::optional<std::string> {
      if (i + 1 >= argc) {
        std::cerr << "kelvora-headless: " << name << " needs a value\n";
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (arg == "--data-dir") {
      auto v = value("--data-dir");
      if (!v) return 2;
      options.dataDir = *v;
    } else if (arg == "--scene") {
      auto v = value("--scene");
      if (!v) return 2;
      options.startScene = *v;
    } else if (arg == "--script") {
      auto v = value("--script");
      if (!v) return 2;
      script = *v;
    } else if (arg == "--seed") {
      auto v = value("--seed");
      if (!v) return 2;
      try {
        options.seed = std::stoull(*v);
      } catch (const std::exception&) {
        std::cerr << "kelvora-headless: --seed needs a whole number\n";
        return 2;
      }
    } else if (arg == "--memory-store") {
      options.memoryStore = true;
    } else if (arg == "--log") {
      echoLog = true;
    } else if (arg == "--help" || arg == "-h") {
      usage(std::cout);
      return 0;
    } else {
      std::cerr << "kelvora-headless: unknown option " << arg << "\n";
      usage(std::cerr);
      return 2;
    }
  }
  if (!options.seed) options.seed = 1;  // headless runs repeat exactly unless asked otherwise
  engine::SetLogEcho(echoLog);

  app::GameApp game;
  app::ScriptRunner runner(game.engine(), std::cout, std::cerr);
  app::AddHeadlessVerbs(runner);
  std::string error;
  if (!game.start(options, &error)) {
    std::cerr << "kelvora-headless: " << error << "\n";
    return 2;
  }
  int failures = 0;
  if (script == "-") {
    failures = runner.run(std::cin);
  } else {
    std::ifstream in(script);
    if (!in) {
      std::cerr << "kelvora-headless: cannot read the script " << script << "\n";
      return 2;
    }
    failures = runner.run(in);
  }
  if (failures > 0) std::cerr << "kelvora-headless: " << failures << " script line(s) failed\n";
  return failures > 0 ? 1 : 0;
}
