#pragma once
// The Recast half of the build: walkable geometry in, one Detour tile out. Private to the module.
#include <memory>
#include <string>

#include "engine/navigation/build_settings.h"
#include "engine/navigation/geometry.h"

namespace engine::navigation::detail {

// Part of every mesh's key (see MeshKey): raise it whenever a change here would make the same
// geometry and settings give a different mesh, so that meshes baked by the old code are rebuilt.
constexpr unsigned kPipelineVersion = 1;

// Detour tile data as dtCreateNavMeshData allocates it; freed with dtFree unless a dtNavMesh takes it.
struct TileData {
  struct Free {
    void operator()(unsigned char* p) const;
  };
  std::unique_ptr<unsigned char, Free> bytes;
  int size = 0;
};

// Runs the single-tile pipeline (rasterise, filter, compact, erode, regions, contours, polygons,
// detail, Detour data). On failure returns empty data and sets `error`.
TileData buildTile(const Geometry& geometry, const BuildSettings& settings, std::string& error);

}  // namespace engine::navigation::detail
