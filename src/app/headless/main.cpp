// kelvora-headless: the game without a window, driven by a script.
//
//   kelvora-headless [--data-dir DIR] [--scene NAME] [--script FILE|-] [--seed N] [--memory-store] [--log]
#include <fstream>
#include <iostream>
#include <string>

#include "app/crash_note.h"
#include "app/game_app.h"
#include "app/headless/headless_options.h"
#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"

int main(int argc, char** argv) {
  app::HeadlessOptions options;
  if (auto status = app::ParseHeadlessOptions(argc, argv, options, std::cout, std::cerr)) return *status;
  const std::string& script = options.script;
  engine::SetLogEcho(options.echoLog);
  app::InstallCrashNotes();

  app::GameApp game;
  // The runner keeps a reference to the game's engine, so it is declared after the game and
  // destroyed before it.
  app::ScriptRunner runner(game.engine(), std::cout, std::cerr);
  app::AddHeadlessVerbs(runner);
  std::string error;
  if (!game.start(options.game, &error)) {
    std::cerr << "kelvora-headless: " << error << "\n";
    // A data folder already in use has an exit status of its own; any other failed start gives 2,
    // as does an unreadable script.
    return game.dataFolderInUse() ? app::kDataFolderInUse : 2;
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
  // The count is folded into 1 because many systems keep only the low 8 bits of an exit status:
  // 256 failed lines would read as 0.
  return failures > 0 ? 1 : 0;
}
