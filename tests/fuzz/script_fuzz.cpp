// The headless script: every line goes through the runner's word splitting and verb dispatch, on a
// real headless game (saves in memory). Each input starts from the menu and may play up to
// kFramesPerInput frames; a line that asks for more stops there with an error, as a bad line
// would, so that "seconds 86400" or a long autoplay costs the fuzzer no more than a few seconds.
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/game_app.h"
#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"
#include "harness.h"

namespace {

constexpr long kFramesPerInput = 600;
app::GameApp* game = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogEcho(false);
  game = new app::GameApp();
  app::AppOptions options;
  options.memoryStore = true;
  options.seed = 7;
  options.dataDir = fuzz::ScratchDir() / "data";
  options.startScene = "menu";
  std::string error;
  if (!game->start(options, &error)) {
    std::fprintf(stderr, "script harness: the game does not start: %s\n", error.c_str());
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& eng = game->engine();
  if (!eng.activeScene() || eng.activeScene()->name() != "menu") eng.LoadScene("menu");
  std::ostringstream out, err;
  app::ScriptRunner runner(eng, out, err);
  app::AddHeadlessVerbs(runner);
  long played = 0;
  runner.setFrameStep([&](float dt) {
    if (played++ >= kFramesPerInput) throw app::ScriptError{"the fuzz run's frames are used up"};
    eng.Frame(dt);
  });
  std::istringstream script(fuzz::Text(data, size));
  const int failures = runner.run(script);
  // KEL_FUZZ_ECHO=1 shows what the script printed (to look at one input).
  if (const char* echo = std::getenv("KEL_FUZZ_ECHO"); echo && *echo == '1')
    std::fprintf(stderr, "%s%s", out.str().c_str(), err.str().c_str());
  // Every failed line says so, naming its line.
  if (failures > 0 && err.str().find("error: line ") == std::string::npos) __builtin_trap();
  return 0;
}
