// Scene files: any bytes given to the scene loader give a scene or one clear error, never a crash.
// The component types are the game's own, so every field reader of every placeable type is in reach;
// templates named in the input are the repo's real ones.
#include "app/component_types.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/engine.h"
#include "harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogEcho(false);
  app::RegisterComponentTypes();
  // Some readers look at the running engine (its layers, its clock); one lives for the whole run.
  static engine::Engine* running = new engine::Engine();
  (void)running;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::SceneLoadResult result = engine::SceneLoader::LoadText(fuzz::Text(data, size), "fuzz.json", "fuzz");
  if (!result.scene && result.error.empty()) __builtin_trap();  // refused without saying why
  return 0;
}
