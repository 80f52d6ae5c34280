// Scene files the loader accepts, played: a fresh headless game (saves and reminders in memory)
// starts as every run does, through the launch scene with its run-long services, then the scene
// replaces the one on screen and runs a few frames, so that what a damaged file sets in a
// component reaches the component's own start-up and first frames. What the loader refuses costs
// nothing past the parse.
#include <cstdio>
#include <cstdlib>

#include "app/component_types.h"
#include "app/game_app.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/engine.h"
#include "harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogEcho(false);
  app::RegisterComponentTypes();  // before the first probe; a game's start makes them known again
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  {
    engine::Engine probe;  // the loader looks at the running engine
    const engine::SceneLoadResult loaded = engine::SceneLoader::LoadText(text, "fuzz.json", "fuzz");
    if (const char* echo = std::getenv("KEL_FUZZ_ECHO"); echo && *echo == '1')
      std::fprintf(stderr, "%s\n", loaded.scene ? "loads; playing it" : loaded.error.c_str());
    if (!loaded.scene) return 0;
  }
  app::GameApp game;
  app::AppOptions options;
  options.memoryStore = true;
  options.seed = 7;
  options.dataDir = fuzz::ScratchDir() / "data";
  std::string error;
  if (!game.start(options, &error)) __builtin_trap();  // the repo's own launch scene
  engine::Engine& eng = game.engine();
  eng.Frame(app::GameApp::kHeadlessFrame);                              // the launch scene's players become run-long
  if (!eng.LoadSceneText(text, "fuzz.json", "fuzz")) __builtin_trap();  // the same text loaded a moment ago
  for (int i = 0; i < 5; ++i) eng.Frame(app::GameApp::kHeadlessFrame);
  return 0;
}
