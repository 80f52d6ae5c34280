/*
 * Fills HeadlessOptions from the command line: the game's shared options and the headless run's
 * own go into one parser, so a single parse reads them together.
 */
#include "app/headless/headless_options.h"

#include "app/app_options.h"

namespace app {

std::optional<int> ParseHeadlessOptions(int argc, const char* const* argv, HeadlessOptions& options, std::ostream& out,
                                        std::ostream& err) {
  CommandLine cli("kelvora-headless",
                  "Runs the game without a window. The script (standard input by default) holds one command per\n"
                  "line: frames N, seconds S, tap PATH, load SCENE, pref set KEY int|float|text VALUE,\n"
                  "print scene|active PATH|text PATH|pref KEY|log|sounds, and more (see docs/headless.md).");
  AddAppOptions(cli, options.game);
  cli.text("--script", options.script, "FILE|-", "script to run (default: standard input)");
  cli.flag("--log", options.echoLog, "echo debug lines to standard error");
  if (auto status = cli.parse(argc, argv, out, err)) return status;
  // Set after the parse, so a seed from the command line wins: `--seed 7` stays 7, and no `--seed`
  // gives 1.
  if (!options.game.seed) options.game.seed = 1;
  return std::nullopt;
}

}  // namespace app
