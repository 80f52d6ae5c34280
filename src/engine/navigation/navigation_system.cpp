/*
 * Keeps the active scene's navigation mesh and steps the registered agents on it each update.
 * Activating a scene runs rebuild, which picks settings and walkable layers, collects the geometry
 * and asks the mesh source for a match; mesh() does the same on demand if no build was tried yet.
 * The agents are held as plain pointers, so each must leave the list before it is destroyed.
 */
#include "engine/navigation/navigation_system.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/navigation/navmesh_settings.h"
#include "engine/navigation/path_agent.h"
#include "engine/navigation/scene_geometry.h"

namespace engine {

void NavigationSystem::onSceneActivated() { rebuild(); }

const navigation::NavMesh* NavigationSystem::mesh() {
  if (!built_) rebuild();
  return mesh_.get();
}

bool NavigationSystem::rebuild() {
  // Set before anything can fail, so mesh() does not retry a failed build on every update.
  // Dropping the old mesh next means each early return leaves navigation off.
  built_ = true;
  mesh_.reset();
  Scene* scene = engine_.activeScene();
  if (!scene) return false;

  const NavMeshSettings* sceneSettings = nullptr;
  // The first enabled settings component of this scene wins; those of other loaded scenes are
  // passed over.
  for (NavMeshSettings* s : engine_.FindComponents<NavMeshSettings>())
    if (s->isShownAndEnabled() && s->node().scene() == scene) {
      sceneSettings = s;
      break;
    }
  const navigation::BuildSettings settings = sceneSettings ? sceneSettings->buildSettings() : navigation::BuildSettings{};
  // An override beats the scene's own layers, and without either everything but the UI layer is
  // walkable.
  const LayerMask walkable = walkableOverride_ ? *walkableOverride_
                             : sceneSettings   ? sceneSettings->walkableLayers
                                               : LayerMask::Except({Layers::kUI});

  const navigation::Geometry geometry = CollectSceneGeometry(engine_, *scene, walkable);
  // A menu or loading scene has nothing to walk on and nobody asking; stay quiet there.
  if (geometry.empty() && !sceneSettings && agents_.empty()) return false;

  const navigation::MeshSource::Result made = source_.obtain(geometry, settings, BakedMeshFile(scene->sourceFile));
  if (!made.mesh) {
    Log::Error("Navigation: could not build the mesh of scene '" + scene->name() + "': " + made.error +
               "; navigation is off in this scene.");
    return false;
  }
  mesh_ = made.mesh;
  // Not cleared when a build fails; meshKey() reads it only while there is a mesh.
  meshKey_ = made.key;
  // Kept and baked meshes are taken silently; only a fresh build gets a log line.
  if (made.origin == navigation::MeshSource::Origin::Built) {
    char took[32];
    std::snprintf(took, sizeof took, "%.1f", made.milliseconds);
    const std::string why = made.bakedProblem.empty()
                                ? ""
                                : " (its baked file " + BakedMeshFile(scene->sourceFile).filename().string() + " is " +
                                      made.bakedProblem + ")";
    Log::Info("Navigation: built the mesh of scene '" + scene->name() + "'" + why + ": " +
              std::to_string(mesh_->polygonCount()) + " polygons in " + took + " ms.");
  }
  return true;
}

// With the file in the asset root's scenes folder, house.json maps to house.navmesh under the
// resource root. The parent must be that very folder, so a scene in a subfolder gets an empty
// path. The comparison is on normalized text and does not look at the disk.
std::filesystem::path NavigationSystem::BakedMeshFile(const std::filesystem::path& sceneFile) {
  if (sceneFile.empty()) return {};
  const std::filesystem::path scenes = (Resources::AssetRoot() / "scenes").lexically_normal();
  if (sceneFile.parent_path().lexically_normal() != scenes) return {};
  std::filesystem::path name = sceneFile.filename();
  name.replace_extension(".navmesh");
  return Resources::ResourceRoot() / "scenes" / name;
}

void NavigationSystem::add(PathAgent& a) {
  // A second add of the same agent is ignored, or it would step twice per update.
  if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
}

void NavigationSystem::remove(PathAgent& a) { std::erase(agents_, &a); }

// Called for components of other types too, so the type test must come before the cast.
void NavigationSystem::onComponentDestroyed(Component& c) {
  if (c.type().isA(PathAgent::StaticType())) remove(static_cast<PathAgent&>(c));
}

void NavigationSystem::onUpdate() {
  // Without agents the update returns before mesh(), so it never triggers a build by itself.
  if (agents_.empty()) return;
  const navigation::NavMesh* m = mesh();
  if (!m) return;
  const float dt = engine_.clock().deltaTime;
  // Stepping runs no game code, so the list should not change under the walk; by index all the
  // same, so that an agent added or removed on the way can never leave it reading freed memory.
  for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->Step(dt, *m);
}

}  // namespace engine
