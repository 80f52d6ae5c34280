#pragma once
// Where a scene's navigation mesh comes from, cheapest first: a mesh this run already made for
// the same input, the file baked beside the scene, or a fresh build. Everything is matched by
// MeshKey, so a mesh is never used for geometry or settings other than its own, and a damaged or
// stale file is never used at all.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/navigation/navmesh.h"

namespace engine::navigation {

class MeshSource {
 public:
  enum class Origin { Kept, Baked, Built, Failed };

  struct Result {
    std::shared_ptr<NavMesh> mesh;  // null when the build failed
    Origin origin = Origin::Failed;
    std::uint64_t key = 0;
    std::string bakedProblem;  // why the baked file was not used (empty when there was none)
    std::string error;         // why the build failed
    double milliseconds = 0;   // time spent reading or building
  };

  // `bakedFile` may be empty (a scene that has no file).
  Result obtain(const Geometry& geometry, const BuildSettings& settings, const std::filesystem::path& bakedFile);

 private:
  void keep(std::uint64_t key, const std::shared_ptr<NavMesh>& mesh);

  // The last few meshes made, newest last: replays and scene round trips find theirs here.
  static constexpr std::size_t kKept = 4;
  std::vector<std::pair<std::uint64_t, std::shared_ptr<NavMesh>>> kept_;
};

}  // namespace engine::navigation
