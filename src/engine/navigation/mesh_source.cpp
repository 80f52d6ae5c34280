/*
 * Computes the key of the input, then tries the kept list, the baked file and a full build in
 * turn, stopping at the first that yields a mesh. Meshes that were read or built join the kept
 * list, so the next request with that key returns early.
 */
#include "engine/navigation/mesh_source.h"

#include <chrono>

#include "engine/navigation/mesh_file.h"
#include "engine/navigation/mesh_key.h"

namespace engine::navigation {

MeshSource::Result MeshSource::obtain(const Geometry& geometry, const BuildSettings& settings,
                                      const std::filesystem::path& bakedFile) {
  Result r;
  r.key = MeshKey(geometry, settings);
  for (auto& [key, mesh] : kept_)
    if (key == r.key) {
      r.mesh = mesh;
      r.origin = Origin::Kept;
      return r;
    }

  const auto started = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  };
  if (!bakedFile.empty()) {
    MeshFileRead baked = ReadMeshFile(bakedFile, r.key);
    if (baked.problem == MeshFileProblem::None) {
      std::string refused;
      if (auto mesh = NavMesh::fromTile(baked.tile.data(), baked.tile.size(), settings, &refused)) {
        r.mesh = std::move(mesh);
        r.origin = Origin::Baked;
        r.milliseconds = elapsed();
        keep(r.key, r.mesh);
        return r;
      }
      // This stays set when the build below succeeds, so the caller can say why a build was
      // needed.
      r.bakedProblem = "damaged (" + refused + ")";
    } else if (baked.problem != MeshFileProblem::Missing) {
      r.bakedProblem = baked.reason;
    }
  }

  r.mesh = NavMesh::build(geometry, settings, &r.error);
  r.milliseconds = elapsed();
  // A failed build is not kept, so asking again with the same input builds again.
  if (!r.mesh) return r;
  r.origin = Origin::Built;
  keep(r.key, r.mesh);
  return r;
}

void MeshSource::keep(std::uint64_t key, const std::shared_ptr<NavMesh>& mesh) {
  // Drops the mesh added longest ago, even if it was just used: a fifth key pushes out the first.
  // Holders of the shared pointer keep theirs alive.
  if (kept_.size() == kKept) kept_.erase(kept_.begin());
  kept_.emplace_back(key, mesh);
}

}  // namespace engine::navigation
