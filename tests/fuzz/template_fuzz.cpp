// Template files: read from a file as the game reads them (through the kept parsed files), built
// into a scene and dropped; a bad one leaves one clear error and nothing in the scene.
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
  const auto file = fuzz::WriteScratch("template.json", std::string_view(reinterpret_cast<const char*>(data), size));
  engine::Scene scene("fuzz");
  std::string error;
  engine::Node* root = engine::SceneLoader::InstantiateTemplate(file, "fuzz", scene, &error);
  if (!root && error.empty()) __builtin_trap();  // refused without saying why
  return 0;
}
