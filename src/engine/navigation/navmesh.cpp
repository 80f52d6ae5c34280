#include "engine/navigation/navmesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/navigation/recast_build.h"

namespace engine::navigation {
namespace {

// A house route crosses a few hundred polygons; these leave ample headroom while bounding the work
// one query may do.
constexpr int kMaxNodes = 8192;
constexpr int kMaxPathPolygons = 4096;
constexpr int kMaxVisited = 64;

struct Snapped {
  dtPolyRef polygon = 0;
  glm::vec3 point{};
};

Snapped snap(const dtNavMeshQuery& query, const dtQueryFilter& filter, glm::vec3 p, glm::vec3 extents) {
  Snapped s;
  if (dtStatusFailed(query.findNearestPoly(&p.x, &extents.x, &filter, &s.polygon, &s.point.x))) s.polygon = 0;
  return s;
}

}  // namespace

struct NavMesh::Scratch {
  std::vector<dtPolyRef> corridor = std::vector<dtPolyRef>(kMaxPathPolygons);
  std::vector<glm::vec3> corners = std::vector<glm::vec3>(kMaxPathPolygons + 2);
};

void NavMesh::NavMeshFree::operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
void NavMesh::QueryFree::operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }

NavMesh::~NavMesh() = default;

float NavMesh::Path::length() const {
  float total = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

std::unique_ptr<NavMesh> NavMesh::build(const Geometry& geometry, const BuildSettings& settings,
                                        std::string* error) {
  std::string message;
  detail::TileData tile = detail::buildTile(geometry, settings, message);
  if (!tile.bytes) {
    if (error) *error = std::move(message);
    return nullptr;
  }
  return adopt(tile.bytes.release(), tile.size, settings, error);
}

std::unique_ptr<NavMesh> NavMesh::fromTile(const unsigned char* tile, std::size_t size, const BuildSettings& settings,
                                           std::string* error) {
  if (size < sizeof(dtMeshHeader) || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    if (error) *error = "navigation mesh: the tile has an impossible size";
    return nullptr;
  }
  // Detour keeps pointers into the tile, so it lives in memory of Detour's own.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
  if (!copy) {
    if (error) *error = "navigation mesh: out of memory";
    return nullptr;
  }
  std::memcpy(copy, tile, size);
  return adopt(copy, static_cast<int>(size), settings, error);
}

std::unique_ptr<NavMesh> NavMesh::adopt(unsigned char* tile, int size, const BuildSettings& settings,
                                        std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<NavMesh> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  std::unique_ptr<unsigned char, detail::TileData::Free> owned(tile);
  std::unique_ptr<NavMesh> result(new NavMesh());
  result->settings_ = settings;
  result->mesh_.reset(dtAllocNavMesh());
  if (!result->mesh_) return fail("navigation mesh: out of memory");
  // On success the mesh owns the tile bytes and frees them with itself.
  if (dtStatusFailed(result->mesh_->init(owned.get(), size, DT_TILE_FREE_DATA))) {
    return fail("navigation mesh: Detour rejected the tile");
  }
  owned.release();
  result->query_.reset(dtAllocNavMeshQuery());
  if (!result->query_ || dtStatusFailed(result->query_->init(result->mesh_.get(), kMaxNodes))) {
    return fail("navigation mesh: could not set up path queries");
  }
  result->filter_ = std::make_unique<dtQueryFilter>();
  result->scratch_ = std::make_unique<Scratch>();
  if (error) error->clear();
  return result;
}

const unsigned char* NavMesh::tileBytes() const {
  const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh_).getTile(0);
  return tile ? tile->data : nullptr;
}

std::size_t NavMesh::tileSize() const {
  const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh_).getTile(0);
  return tile ? static_cast<std::size_t>(tile->dataSize) : 0;
}

std::optional<glm::vec3> NavMesh::closestPoint(glm::vec3 p, glm::vec3 searchExtents) const {
  const Snapped s = snap(*query_, *filter_, p, searchExtents);
  if (!s.polygon) return std::nullopt;
  return s.point;
}

bool NavMesh::planAfresh(glm::vec3 start, glm::vec3 goal, glm::vec3 searchExtents, Path& path, Planned& planned) const {
  const Snapped from = snap(*query_, *filter_, start, searchExtents);
  const Snapped to = snap(*query_, *filter_, goal, searchExtents);
  if (!from.polygon || !to.polygon) return false;

  std::vector<dtPolyRef>& corridor = scratch_->corridor;
  int corridorSize = 0;
  const dtStatus status = query_->findPath(from.polygon, to.polygon, &from.point.x, &to.point.x, filter_.get(),
                                           corridor.data(), &corridorSize, kMaxPathPolygons);
  if (dtStatusFailed(status) || corridorSize == 0) return false;

  glm::vec3 end = to.point;
  const dtPolyRef last = corridor[static_cast<std::size_t>(corridorSize - 1)];
  path.complete = last == to.polygon && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  if (last != to.polygon) {
    // The search stopped on the polygon nearest the goal; the route ends at the point of it
    // nearest to the goal rather than pretending to get there.
    if (dtStatusFailed(query_->closestPointOnPoly(last, &to.point.x, &end.x, nullptr))) return false;
  }

  std::vector<glm::vec3>& corners = scratch_->corners;
  int cornerCount = 0;
  if (dtStatusFailed(query_->findStraightPath(&from.point.x, &end.x, corridor.data(), corridorSize, &corners[0].x,
                                              nullptr, nullptr, &cornerCount, static_cast<int>(corners.size())))) {
    return false;
  }
  path.corners.assign(corners.begin(), corners.begin() + cornerCount);
  planned = {from.polygon, end, corridorSize};
  return true;
}

std::optional<NavMesh::Path> NavMesh::findPath(glm::vec3 start, glm::vec3 goal, glm::vec3 searchExtents) const {
  Path path;
  Planned planned;
  if (!planAfresh(start, goal, searchExtents, path, planned)) return std::nullopt;
  return path;
}

bool NavMesh::followPath(glm::vec3 start, glm::vec3 goal, KeptRoute& kept, glm::vec3 searchExtents) const {
  static_assert(sizeof(dtPolyRef) == sizeof(unsigned int), "polygon references are kept as unsigned int");
  // Still over the polygon the kept route starts from, as near as findNearestPoly can judge: over
  // it and within the climb height, which no other polygon can beat.
  glm::vec3 onStart = start;
  bool over = false;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  const bool reusable =
      kept.found && kept.mesh == this && kept.goalAsked == goal && kept.startPolygon != 0 &&
      dtStatusSucceed(static_cast<const dtNavMesh&>(*mesh_).getTileAndPolyByRef(kept.startPolygon, &tile, &poly)) &&
      dtStatusSucceed(query_->closestPointOnPoly(kept.startPolygon, &start.x, &onStart.x, &over)) && over &&
      std::abs(start.y - onStart.y) <= tile->header->walkableClimb;
  if (reusable) {
    std::vector<glm::vec3>& corners = scratch_->corners;
    int cornerCount = 0;
    if (dtStatusSucceed(query_->findStraightPath(&onStart.x, &kept.end.x, kept.polygons.data(),
                                                 static_cast<int>(kept.polygons.size()), &corners[0].x, nullptr,
                                                 nullptr, &cornerCount, static_cast<int>(corners.size())))) {
      kept.path.corners.assign(corners.begin(), corners.begin() + cornerCount);
      return true;
    }
  }

  kept.found = false;
  kept.mesh = this;
  kept.goalAsked = goal;
  Planned planned;
  if (!planAfresh(start, goal, searchExtents, kept.path, planned)) return false;
  const std::vector<dtPolyRef>& corridor = scratch_->corridor;
  kept.polygons.assign(corridor.begin(), corridor.begin() + planned.corridorSize);
  kept.startPolygon = planned.startPolygon;
  kept.end = planned.end;
  kept.found = true;
  return true;
}

glm::vec3 NavMesh::moveAlongSurface(glm::vec3 from, glm::vec3 to) const {
  const Snapped start = snap(*query_, *filter_, from, kDefaultSearchExtents);
  if (!start.polygon) return from;
  glm::vec3 result = start.point;
  dtPolyRef visited[kMaxVisited];
  int visitedCount = 0;
  if (dtStatusFailed(query_->moveAlongSurface(start.polygon, &start.point.x, &to.x, filter_.get(), &result.x,
                                              visited, &visitedCount, kMaxVisited)) ||
      visitedCount == 0) {
    return start.point;
  }
  // Detour slides in the ground plane; the height comes from the polygon the walker ends on.
  const dtPolyRef end = visited[visitedCount - 1];
  float height = result.y;
  if (dtStatusSucceed(query_->getPolyHeight(end, &result.x, &height))) {
    result.y = height;
  } else {
    glm::vec3 onPolygon = result;
    if (dtStatusSucceed(query_->closestPointOnPoly(end, &result.x, &onPolygon.x, nullptr))) result = onPolygon;
  }
  return result;
}

std::size_t NavMesh::polygonCount() const {
  std::size_t count = 0;
  const dtNavMesh& mesh = *mesh_;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (tile && tile->header) count += static_cast<std::size_t>(tile->header->polyCount);
  }
  return count;
}

std::vector<glm::vec3> NavMesh::debugTriangles() const {
  std::vector<glm::vec3> triangles;
  const dtNavMesh& mesh = *mesh_;
  auto vertex = [](const float* v) { return glm::vec3(v[0], v[1], v[2]); };
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyDetail& detailMesh = tile->detailMeshes[i];
      for (int j = 0; j < detailMesh.triCount; ++j) {
        const unsigned char* tri = &tile->detailTris[(detailMesh.triBase + static_cast<unsigned>(j)) * 4];
        for (int k = 0; k < 3; ++k) {
          // Indices below the polygon's vertex count are its own corners, the rest detail samples.
          if (tri[k] < poly.vertCount) {
            triangles.push_back(vertex(&tile->verts[poly.verts[tri[k]] * 3]));
          } else {
            triangles.push_back(vertex(&tile->detailVerts[(detailMesh.vertBase + tri[k] - poly.vertCount) * 3]));
          }
        }
      }
    }
  }
  return triangles;
}

}  // namespace engine::navigation
