// Scene files the loader accepts, played: a fresh engine with the game's services (an in-memory
// store) makes the scene the active one and runs a few frames, so that what a damaged file sets in
// a component reaches the component's own start-up and first frames. What the loader refuses
// costs nothing past the parse.
#include <memory>

#include "app/component_types.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/engine.h"
#include "harness.h"
#include "platform/kvstore/kvstore.h"
#include "platform/prefs/prefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogEcho(false);
  app::RegisterComponentTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  {
    engine::Engine probe;  // the loader looks at the running engine
    if (!engine::SceneLoader::LoadText(text, "fuzz.json", "fuzz").scene) return 0;
  }
  platform::SavedKeys::UseStore(platform::MakeMemoryStore());
  engine::Random::InitState(7);
  auto eng = std::make_unique<engine::Engine>();
  std::string error;
  if (!eng->LoadBuildList(engine::Resources::AssetRoot() / "scenes" / "build.json", &error)) __builtin_trap();
  if (!eng->LoadSceneText(text, "fuzz.json", "fuzz")) __builtin_trap();  // the same text loaded a moment ago
  for (int i = 0; i < 5; ++i) eng->Frame(1.0f / 60.0f);
  return 0;
}
