/*
 * Turns walkable triangles and agent settings into the bytes of a single Detour tile. The input is
 * checked first, then lengths in metres become cell counts, and the triangles pass through
 * Recast's stages: voxel grid, compact spans, regions, contours, polygons and detail mesh. Each
 * stage reads what earlier ones left, so their order is fixed, and intermediate results are
 * released through owning pointers on every return. A failure at any point yields an empty tile
 * and a message, which includes whatever errors Recast logged by then.
 */
#include "engine/navigation/recast_build.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstdarg>
#include <memory>
#include <vector>

namespace engine::navigation::detail {
namespace {

// Polygon flag every walkable polygon carries; Detour's default filter skips polygons without flags.
constexpr unsigned short kWalkableFlag = 0x01;

// Above this many cells per side the voxel grid alone runs into gigabytes: a stray vertex far away
// or a tiny cell size, not a house.
constexpr int kMaxGridCells = 8192;

// Keeps Recast's error lines so a failed build can say why.
class CollectingContext : public rcContext {
 public:
  // The base constructor switches on both logging and timers; only the log is wanted here.
  CollectingContext() : rcContext(true) { enableTimer(false); }
  const std::string& errors() const { return errors_; }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category != RC_LOG_ERROR) return;
    if (!errors_.empty()) errors_ += "; ";
    // Appends exactly `len` characters, so the text need not be measured again; several errors end
    // up joined by semicolons.
    errors_.append(msg, static_cast<std::size_t>(len));
  }

 private:
  std::string errors_;
};

// Recast's objects come from its own allocation functions and must go back through the matching
// free function, never plain delete. These deleters let a unique_ptr do that on early returns too.
struct HeightfieldFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// The finiteness test also turns away NaN and infinity, which would make the later casts to int
// undefined.
bool positiveFinite(float v) { return std::isfinite(v) && v > 0.0f; }
bool nonNegativeFinite(float v) { return std::isfinite(v) && v >= 0.0f; }

// Returns an empty string when the settings are usable, otherwise the first problem found. It has
// to pass before makeConfig runs, because that divides by both cell sizes.
std::string checkSettings(const BuildSettings& s) {
  if (!positiveFinite(s.cellSize)) return "cell size must be a positive number";
  if (!positiveFinite(s.cellHeight)) return "cell height must be a positive number";
  if (!positiveFinite(s.agentHeight)) return "agent height must be a positive number";
  if (!nonNegativeFinite(s.agentRadius)) return "agent radius must not be negative";
  if (!nonNegativeFinite(s.agentMaxClimb)) return "agent max climb must not be negative";
  if (!std::isfinite(s.agentMaxSlopeDeg) || s.agentMaxSlopeDeg <= 0.0f || s.agentMaxSlopeDeg >= 90.0f) {
    return "agent max slope must be between 0 and 90 degrees";
  }
  if (!nonNegativeFinite(s.minRegionArea) || !nonNegativeFinite(s.mergeRegionArea)) {
    return "region areas must not be negative";
  }
  if (!nonNegativeFinite(s.maxEdgeLength) || !positiveFinite(s.maxEdgeError)) {
    return "edge length must not be negative and edge error must be positive";
  }
  if (!nonNegativeFinite(s.detailSampleDistance) || !nonNegativeFinite(s.detailSampleMaxError)) {
    return "detail sampling settings must not be negative";
  }
  // Compact spans keep clearance in 8 bits of cells; a taller agent could never stand anywhere.
  if (std::ceil(s.agentHeight / s.cellHeight) > 255.0f || std::floor(s.agentMaxClimb / s.cellHeight) > 255.0f) {
    return "agent height and climb must be at most 255 cell heights";
  }
  return {};
}

// Converts metres to cells, rounding against the agent so that the mesh never promises more room
// than there is. With cells of 0.25 both ways, a height of 1.8 is 7.2 cells and becomes 8, a
// radius of 0.3 is 1.2 and becomes 2, while a climb of 0.4 is 1.6 and becomes 1. The geometry must
// have at least one vertex, as the bounds are read from the first one on.
rcConfig makeConfig(const Geometry& g, const BuildSettings& s) {
  rcConfig c{};
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.agentMaxSlopeDeg;
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  // Anything shorter than one cell truncates to 0, which tells Recast not to split long edges at
  // all.
  c.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
  c.maxSimplificationError = s.maxEdgeError;
  // Areas are divided by the area of a cell: 0.5 square metres with cells of 0.25 is 0.5 / 0.0625
  // = 8 cells.
  c.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  c.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
  c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // Zero turns off the sampling of heights inside polygons. With cells of 0.5 the threshold is
  // 0.45, so a distance of 0.4 becomes 0 and 0.5 is kept.
  c.detailSampleDist = s.detailSampleDistance < 0.9f * s.cellSize ? 0.0f : s.detailSampleDistance;
  c.detailSampleMaxError = s.detailSampleMaxError;
  rcCalcBounds(&g.vertices[0].x, static_cast<int>(g.vertices.size()), c.bmin, c.bmax);
  // A margin of one cell keeps the grid at least a cell wide when all geometry lies in one vertical
  // plane (a lone wall); Recast indexes out of a zero-sized grid.
  c.bmin[0] -= c.cs;
  c.bmin[2] -= c.cs;
  c.bmax[0] += c.cs;
  c.bmax[2] += c.cs;
  return c;
}

// Measures the grid in floating point before rcCalcGridSize turns it into ints and before anything
// is allocated. The widths include the one-cell margin on each side.
std::string checkGridSize(const rcConfig& c) {
  const double width = std::ceil((c.bmax[0] - c.bmin[0]) / c.cs);
  const double depth = std::ceil((c.bmax[2] - c.bmin[2]) / c.cs);
  const double height = std::ceil((c.bmax[1] - c.bmin[1]) / c.ch);
  if (width > kMaxGridCells || depth > kMaxGridCells) {
    return "navigation geometry spans " + std::to_string(c.bmax[0] - c.bmin[0]) + " x " +
           std::to_string(c.bmax[2] - c.bmin[2]) + " m, more than " + std::to_string(kMaxGridCells) + " cells of " +
           std::to_string(c.cs) + " m per side";
  }
  // Recast stores span heights in a fixed number of bits, so a taller grid could not be
  // represented.
  if (height > RC_SPAN_MAX_HEIGHT) {
    return "navigation geometry is " + std::to_string(c.bmax[1] - c.bmin[1]) + " m tall, more than " +
           std::to_string(RC_SPAN_MAX_HEIGHT) + " cells of " + std::to_string(c.ch) + " m";
  }
  return {};
}

std::string failure(const char* step, const CollectingContext& ctx) {
  std::string message = std::string("navigation mesh build failed while ") + step;
  if (!ctx.errors().empty()) message += ": " + ctx.errors();
  return message;
}

}  // namespace

// The tile's memory is allocated by Detour, so it has to return to Detour's allocator.
void TileData::Free::operator()(unsigned char* p) const { dtFree(p); }

// On success `error` is left empty; on failure the returned tile holds no bytes.
TileData buildTile(const Geometry& geometry, const BuildSettings& settings, std::string& error) {
  if (auto problem = geometry.validate()) {
    error = *problem;
    return {};
  }
  if (error = checkSettings(settings); !error.empty()) {
    error = "invalid navigation build settings: " + error;
    return {};
  }
  rcConfig cfg = makeConfig(geometry, settings);
  if (error = checkGridSize(cfg); !error.empty()) return {};
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  CollectingContext ctx;
  const float* verts = &geometry.vertices[0].x;
  const int vertexCount = static_cast<int>(geometry.vertices.size());
  const int triangleCount = static_cast<int>(geometry.triangleCount());
  const std::vector<int> tris(geometry.indices.begin(), geometry.indices.end());

  std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = failure("allocating the voxel grid", ctx);
    return {};
  }
  {
    // Every triangle starts as unwalkable because rcMarkWalkableTriangles only marks those gentle
    // enough and leaves the others untouched.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, tris.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, vertexCount, tris.data(), areas.data(), triangleCount, *solid,
                              cfg.walkableClimb)) {
      error = failure("rasterising the geometry", ctx);
      return {};
    }
  }
  // Step over kerbs and stair nosings, drop ledge tops and spans the agent cannot stand under.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  // Must come after the low-hanging pass, which could otherwise make spans walkable again that
  // this one has ruled out.
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    error = failure("compacting the voxel grid", ctx);
    return {};
  }
  solid.reset();  // the largest structure; nothing below needs it
  // Only walkable spans are carried into the compact grid, so zero means that no surface survived
  // the filters.
  if (chf->spanCount == 0) {
    error = "nothing in the navigation geometry is walkable (no upward surface with room to stand)";
    return {};
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    error = failure("keeping the agent radius off walls", ctx);
    return {};
  }

  bool regionsBuilt = false;
  if (settings.partition == Partition::Monotone) {
    // The 0 is the border size: a lone tile has no neighbours to overlap. This partition needs no
    // distance field, unlike the watershed one below.
    regionsBuilt = rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
  } else {
    regionsBuilt =
        rcBuildDistanceField(&ctx, *chf) && rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
  }
  if (!regionsBuilt) {
    error = failure("partitioning the walkable area", ctx);
    return {};
  }

  std::unique_ptr<rcContourSet, ContourFree> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    error = failure("tracing region outlines", ctx);
    return {};
  }
  std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
    error = failure("building polygons", ctx);
    return {};
  }
  // Erosion clears areas without lowering the span count, so a floor too narrow for the agent
  // passes the earlier check and is caught here.
  if (pmesh->npolys == 0) {
    error = "nothing in the navigation geometry is walkable once the agent radius (" +
            std::to_string(settings.agentRadius) + " m) is kept off the walls";
    return {};
  }
  std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
  // Heights are sampled from the compact grid again, which is why it is kept alive this far.
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    error = failure("building the detail mesh", ctx);
    return {};
  }
  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }
  // Zeroed fields leave the tile at grid position 0 with no off-mesh connections. The pointers are
  // only borrowed: Detour copies the arrays into its own block, so both meshes may be freed on
  // return.
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Detour wants these three in world units, so they come from the settings and not from the cell
  // counts in `cfg`.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  // Polygon vertices are stored as cell offsets from this corner, so the bounds must be the ones
  // the polygon mesh was built with.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    error = "navigation mesh build failed while packing the Detour tile";
    return {};
  }
  TileData tile;
  // From here the tile owns the block, and its deleter frees it unless the caller releases the
  // pointer.
  tile.bytes.reset(data);
  tile.size = size;
  return tile;
}

}  // namespace engine::navigation::detail
