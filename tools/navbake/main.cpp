// Bakes the navigation mesh of every scene in the build's list that has one into
// <resource root>/scenes/<scene file>.navmesh, where the game finds it instead of building it at
// each load. The scenes are loaded exactly as the game loads them, so the baked mesh carries the
// key of the geometry the game will see; a file that no longer fits is rebuilt by the game.
#include <cstdio>
#include <string>

#include "app/component_types.h"
#include "engine/engine.h"
#include "engine/navigation/mesh_file.h"
#include "engine/navigation/navigation_system.h"
#include "platform/kvstore/kvstore.h"
#include "platform/prefs/prefs.h"

int main() {
  engine::SetLogEcho(false);
  app::RegisterComponentTypes();
  platform::SavedKeys::UseStore(platform::MakeMemoryStore());

  engine::Engine eng;
  engine::LogCapture log;
  std::string error;
  if (!eng.LoadBuildList(engine::Resources::AssetRoot() / "scenes" / "build.json", &error)) {
    std::fprintf(stderr, "navbake: %s\n", error.c_str());
    return 1;
  }
  int failures = 0;
  for (const engine::SceneEntry& entry : eng.buildList()) {
    log.clear();
    eng.LoadScene(entry.name);
    engine::Scene* scene = eng.activeScene();
    if (!scene || scene->name() != entry.name) {
      // The game cannot load it either: nothing to bake, and its load errors say why.
      std::fprintf(stderr, "navbake: scene '%s' did not load; no mesh baked for it\n", entry.name.c_str());
      for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Error) std::fprintf(stderr, "navbake:   %s\n", line.text.c_str());
      continue;
    }
    auto* nav = eng.findSystem<engine::NavigationSystem>();
    const engine::navigation::NavMesh* mesh = nav ? nav->mesh() : nullptr;
    if (!mesh) continue;
    const auto file = engine::NavigationSystem::BakedMeshFile(scene->sourceFile);
    if (file.empty()) continue;
    if (!engine::navigation::WriteMeshFile(file, nav->meshKey(), mesh->tileBytes(), mesh->tileSize(), &error)) {
      std::fprintf(stderr, "navbake: %s\n", error.c_str());
      ++failures;
      continue;
    }
    std::printf("navbake: %s: %zu polygons, %zu bytes\n", file.string().c_str(), mesh->polygonCount(), mesh->tileSize());
  }
  return failures == 0 ? 0 : 1;
}
