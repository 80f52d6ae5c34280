#pragma once
// The navigation mesh of the active scene and the agents walking on it. The mesh is made from the
// scene's walkable static geometry (see CollectSceneGeometry) when the scene becomes active, with
// the settings of the scene's NavMeshSettings if it has one: taken from the meshes this engine
// already made, or from the file the build baked beside the scene (BakedMeshFile), or built, in
// that order; only a mesh made for the very same geometry and settings is used (see MeshSource).
// A baked file that does not fit is rebuilt with one line saying why. A failed build logs one
// error line naming the scene and leaves navigation off until the next scene. Agents step after
// game OnFrame, scheduled calls and routines, on scaled time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/system.h"
#include "engine/navigation/mesh_source.h"
#include "engine/navigation/navmesh.h"
#include "engine/physics/layer_mask.h"

namespace engine {

class Engine;
class PathAgent;

class NavigationSystem final : public EngineSystem {
 public:
  static constexpr int kOrder = 200;

  explicit NavigationSystem(Engine& engine) : engine_(engine) {}
  int order() const override { return kOrder; }
  void onSceneActivated() override;
  void onUpdate() override;
  void onComponentDestroyed(Component& c) override;

  // The active scene's mesh, built first if this scene has not had a build yet; null when
  // navigation is off (nothing walkable, or the build failed).
  const navigation::NavMesh* mesh();
  // Makes the active scene's mesh now from its current geometry, replacing the old one (a tool or
  // test that changed the geometry). False when navigation ends up off.
  bool rebuild();
  // The key (MeshKey) of the active scene's mesh, for baking it; 0 when there is none.
  std::uint64_t meshKey() const { return mesh_ ? meshKey_ : 0; }

  // Where the build bakes the mesh of a scene file of the game (<resource root>/scenes/<name>.navmesh);
  // empty for a file outside the game's scene folder.
  static std::filesystem::path BakedMeshFile(const std::filesystem::path& sceneFile);

  // Overrides the walkable layers of every later build (scene settings included).
  void setWalkableLayers(LayerMask layers) { walkableOverride_ = layers; }

  void add(PathAgent& a);
  void remove(PathAgent& a);

 private:
  Engine& engine_;
  navigation::MeshSource source_;
  std::shared_ptr<navigation::NavMesh> mesh_;
  std::uint64_t meshKey_ = 0;
  bool built_ = false;  // a build has been made for the active scene
  std::optional<LayerMask> walkableOverride_;
  std::vector<PathAgent*> agents_;
};

}  // namespace engine
