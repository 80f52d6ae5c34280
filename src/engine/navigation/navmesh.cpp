#include "engine/navigation/navmesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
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
// What a kept route reserves; a longer one still fits, its lists growing.
constexpr std::size_t kRoutePolygonsRoom = 1024;
constexpr std::size_t kRouteCornersRoom = 256;

// The tree takes the first nodes of room for twice the polygons; the root's escape index is the
// number it uses (the rest are zeros, which name polygon 0 again, at the tile's corner).
int TreeNodesUsed(const dtMeshTile& tile) {
  const int room = tile.header->bvNodeCount;
  if (room <= 0) return 0;
  return tile.bvTree[0].i < 0 ? std::min(-tile.bvTree[0].i, room) : 1;
}

// How far a polygon's own points reach beyond the bounds the tile's search tree keeps for it, per
// axis (the tree stores whole cells, rounded down); zero where the bounds hold them all.
glm::vec3 TreeBoundsShortfall(const dtMeshTile& tile) {
  glm::vec3 shortfall{0};
  const dtMeshHeader& h = *tile.header;
  const float cell = 1.0f / h.bvQuantFactor;
  const glm::vec3 origin{h.bmin[0], h.bmin[1], h.bmin[2]};
  const int used = TreeNodesUsed(tile);
  for (int n = 0; n < used; ++n) {
    const dtBVNode& node = tile.bvTree[n];
    if (node.i < 0) continue;  // an inner node
    const glm::vec3 lo = origin + glm::vec3(node.bmin[0], node.bmin[1], node.bmin[2]) * cell;
    const glm::vec3 hi = origin + glm::vec3(node.bmax[0], node.bmax[1], node.bmax[2]) * cell;
    auto cover = [&](const float* v) {
      const glm::vec3 p{v[0], v[1], v[2]};
      shortfall = glm::max(shortfall, glm::max(lo - p, p - hi));
    };
    const dtPoly& poly = tile.polys[node.i];
    for (int k = 0; k < poly.vertCount; ++k) cover(&tile.verts[poly.verts[k] * 3]);
    const dtPolyDetail& detail = tile.detailMeshes[node.i];
    for (unsigned k = 0; k < detail.vertCount; ++k) cover(&tile.detailVerts[(detail.vertBase + k) * 3]);
  }
  return shortfall;
}

}  // namespace

struct NavMesh::Scratch {
  std::vector<dtPolyRef> corridor = std::vector<dtPolyRef>(kMaxPathPolygons);
  std::vector<glm::vec3> corners = std::vector<glm::vec3>(kMaxPathPolygons + 2);
  std::vector<dtPolyRef> cornerPolygons = std::vector<dtPolyRef>(kMaxPathPolygons + 2);
};

void NavMesh::NavMeshFree::operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
void NavMesh::QueryFree::operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }

NavMesh::~NavMesh() = default;

float NavMesh::Path::length() const {
  float total = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

std::unique_ptr<NavMesh> NavMesh::build(const Geometry& geometry, const BuildSettings& settings, std::string* error) {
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

std::unique_ptr<NavMesh> NavMesh::adopt(unsigned char* tile, int size, const BuildSettings& settings, std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<NavMesh> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  std::unique_ptr<unsigned char, detail::TileData::Free> owned(tile);
  static std::atomic<std::uint64_t> made{0};
  std::unique_ptr<NavMesh> result(new NavMesh());
  result->id_ = ++made;
  result->settings_ = settings;
  result->mesh_.reset(dtAllocNavMesh());
  if (!result->mesh_) return fail("navigation mesh: out of memory");
  // On success the mesh owns the tile bytes and frees them with itself.
  if (dtStatusFailed(result->mesh_->init(owned.get(), size, DT_TILE_FREE_DATA))) {
    return fail("navigation mesh: Detour rejected the tile");
  }
  (void)owned.release();  // the mesh frees the bytes from now on
  result->query_.reset(dtAllocNavMeshQuery());
  if (!result->query_ || dtStatusFailed(result->query_->init(result->mesh_.get(), kMaxNodes))) {
    return fail("navigation mesh: could not set up path queries");
  }
  result->filter_ = std::make_unique<dtQueryFilter>();
  result->scratch_ = std::make_unique<Scratch>();
  const dtMeshTile* built = static_cast<const dtNavMesh&>(*result->mesh_).getTile(0);
  if (built && built->header && built->header->bvNodeCount > 0) {
    // A polygon under a point stands within the climb of it; its tree bounds lie within the
    // shortfall of its points; a cell more for rounding the box.
    const float cell = 1.0f / built->header->bvQuantFactor;
    result->climb_ = built->header->walkableClimb;
    result->nearExtents_ = TreeBoundsShortfall(*built) + glm::vec3(cell) + glm::vec3(0, result->climb_, 0);
    result->treeNodes_ = TreeNodesUsed(*built);
  } else {
    result->nearExtents_ = glm::vec3(std::numeric_limits<float>::infinity());  // never the narrow search
  }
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

// Detour weighs each polygon in its search box: zero for one the point lies over, no farther above
// or below it than the climb (or one whose edge passes through the point itself), more for the
// rest; the first polygon of least weight in the tile's search tree wins. Every polygon of zero
// weight lies within the narrow box (nearExtents_) around the point, and the tree lists polygons in
// one order whatever the box; so the first polygon of zero weight within the narrow box is the one
// the wide search picks, polygon and point. Most points asked about stand on the floor (agents,
// her feet): a walk down the tree to the first polygon under the point does, where the wide search
// weighs dozens.
NavMesh::Snapped NavMesh::snap(glm::vec3 p, glm::vec3 extents, unsigned int knownUnder) const {
  Snapped s;
  if (nearExtents_.x <= extents.x && nearExtents_.y <= extents.y && nearExtents_.z <= extents.z) {
    s = polygonUnder(p, knownUnder);
    if (s.polygon) return s;
  }
  if (dtStatusFailed(query_->findNearestPoly(&p.x, &extents.x, filter_.get(), &s.polygon, &s.point.x))) s.polygon = 0;
  return s;
}

NavMesh::Snapped NavMesh::polygonUnder(glm::vec3 p, unsigned int knownUnder) const {
  const dtNavMesh& mesh = *mesh_;
  const dtMeshTile* tile = mesh.getTile(0);
  if (treeNodes_ <= 0 || !tile || !tile->header || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
    return {};
  const dtMeshHeader& h = *tile->header;
  // The box in the tree's whole cells, rounded outwards.
  unsigned short lo[3], hi[3];
  for (int a = 0; a < 3; ++a) {
    const float from = std::clamp(p[a] - nearExtents_[a], h.bmin[a], h.bmax[a]) - h.bmin[a];
    const float to = std::clamp(p[a] + nearExtents_[a], h.bmin[a], h.bmax[a]) - h.bmin[a];
    lo[a] = static_cast<unsigned short>(static_cast<int>(h.bvQuantFactor * from) & 0xfffe);
    hi[a] = static_cast<unsigned short>(static_cast<int>(h.bvQuantFactor * to + 1) | 1);
  }
  const dtPolyRef base = mesh.getPolyRefBase(tile);
  const dtBVNode* node = tile->bvTree;
  const dtBVNode* const end = tile->bvTree + treeNodes_;
  while (node < end) {
    const bool overlap = lo[0] <= node->bmax[0] && hi[0] >= node->bmin[0] && lo[1] <= node->bmax[1] &&
                         hi[1] >= node->bmin[1] && lo[2] <= node->bmax[2] && hi[2] >= node->bmin[2];
    const bool leaf = node->i >= 0;
    if (leaf && overlap) {
      const dtPolyRef ref = base | static_cast<dtPolyRef>(node->i);
      Snapped s{ref, p};
      bool over = false;
      // The filter's test (Detour keeps it out of line).
      const unsigned short flags = tile->polys[node->i].flags;
      const bool passes = (flags & filter_->getIncludeFlags()) != 0 && (flags & filter_->getExcludeFlags()) == 0;
      if (passes && ref == knownUnder) return s;
      if (passes && dtStatusSucceed(query_->closestPointOnPoly(ref, &p.x, &s.point.x, &over))) {
        // Weighed as Detour weighs it.
        const glm::vec3 d = p - s.point;
        const float off = std::abs(d.y) - h.walkableClimb;
        const float weight = over ? (off > 0 ? off * off : 0.0f) : d.x * d.x + d.y * d.y + d.z * d.z;
        if (weight == 0.0f) return s;
      }
    }
    node += overlap || leaf ? 1 : -node->i;
  }
  return {};
}

std::optional<glm::vec3> NavMesh::closestPoint(glm::vec3 p, glm::vec3 searchExtents) const {
  const Snapped s = snap(p, searchExtents);
  if (!s.polygon) return std::nullopt;
  return s.point;
}

bool NavMesh::planAfresh(glm::vec3 start, glm::vec3 goal, glm::vec3 searchExtents, Path& path, Planned& planned,
                         const Snapped* goalSnapped) const {
  const Snapped from = snap(start, searchExtents);
  if (!from.polygon) return false;
  const Snapped to = goalSnapped ? *goalSnapped : snap(goal, searchExtents);
  if (!to.polygon) return false;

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
  planned = {from, to, end, corridorSize};
  return true;
}

std::optional<NavMesh::Path> NavMesh::findPath(glm::vec3 start, glm::vec3 goal, glm::vec3 searchExtents) const {
  Path path;
  if (!findPathInto(start, goal, path, searchExtents)) return std::nullopt;
  return path;
}

bool NavMesh::findPathInto(glm::vec3 start, glm::vec3 goal, Path& path, glm::vec3 searchExtents) const {
  Planned planned;
  return planAfresh(start, goal, searchExtents, path, planned);
}

bool NavMesh::followPath(glm::vec3 start, glm::vec3 goal, KeptRoute& kept, glm::vec3 searchExtents) const {
  static_assert(sizeof(dtPolyRef) == sizeof(unsigned int), "polygon references are kept as unsigned int");
  // Room for any route across a house from the first plan on: a route longer than every one before
  // would otherwise grow these lists in the middle of play.
  if (kept.polygons.capacity() < kRoutePolygonsRoom) kept.polygons.reserve(kRoutePolygonsRoom);
  if (kept.path.corners.capacity() < kRouteCornersRoom) kept.path.corners.reserve(kRouteCornersRoom);
  const bool sameGoal = kept.meshId == id_ && kept.goalAsked == goal && kept.extentsAsked == searchExtents;
  // Everything below is a function of the start, the goal and what is kept for them.
  if (kept.found && sameGoal && kept.startAsked == start) return true;
  // Still over the polygon the kept route starts from, as near as findNearestPoly can judge: over
  // it and within the climb height, which no other polygon can beat.
  glm::vec3 onStart = start;
  bool over = false;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  const bool reusable =
      kept.found && sameGoal && kept.startPolygon != 0 &&
      dtStatusSucceed(static_cast<const dtNavMesh&>(*mesh_).getTileAndPolyByRef(kept.startPolygon, &tile, &poly)) &&
      dtStatusSucceed(query_->closestPointOnPoly(kept.startPolygon, &start.x, &onStart.x, &over)) && over &&
      std::abs(start.y - onStart.y) <= tile->header->walkableClimb;
  if (reusable && pullCorners(onStart, kept)) {
    kept.startAsked = start;
    return true;
  }

  // The goal snapped for the kept plan serves again while it is the same goal on the same mesh.
  const Snapped knownGoal{kept.goalPolygon, kept.goalOnMesh};
  const bool goalKnown = sameGoal && kept.goalPolygon != 0;
  kept.found = false;
  kept.meshId = id_;
  kept.goalAsked = goal;
  kept.extentsAsked = searchExtents;
  kept.goalPolygon = 0;
  kept.firstTurnPolygon = 0;
  Planned planned;
  if (!planAfresh(start, goal, searchExtents, kept.path, planned, goalKnown ? &knownGoal : nullptr)) return false;
  const std::vector<dtPolyRef>& corridor = scratch_->corridor;
  kept.polygons.assign(corridor.begin(), corridor.begin() + planned.corridorSize);
  kept.startPolygon = planned.from.polygon;
  kept.goalPolygon = planned.to.polygon;
  kept.goalOnMesh = planned.to.point;
  kept.end = planned.end;
  kept.startAsked = start;
  kept.found = true;
  return true;
}

// Detour pulls the corners one turn at a time: once it has placed a turn, what follows depends only
// on that turn and the polygon where it was placed (it starts again from there), never on the start.
// So it is asked for the first turn alone, and when that is where it was, the rest is kept.
bool NavMesh::pullCorners(glm::vec3 onStart, KeptRoute& kept) const {
  std::vector<glm::vec3>& corners = scratch_->corners;
  dtPolyRef turnPolygons[2] = {0, 0};
  int cornerCount = 0;
  const int polygonCount = static_cast<int>(kept.polygons.size());
  const dtStatus head = query_->findStraightPath(&onStart.x, &kept.end.x, kept.polygons.data(), polygonCount,
                                                 &corners[0].x, nullptr, turnPolygons, &cornerCount, 2);
  if (dtStatusFailed(head)) return false;
  std::vector<glm::vec3>& out = kept.path.corners;
  if (cornerCount == 2 && kept.firstTurnPolygon != 0 && turnPolygons[1] == kept.firstTurnPolygon && out.size() >= 2 &&
      corners[1] == out[1]) {
    out[0] = corners[0];
    return true;
  }
  // Fewer than two corners, or the second is the end (Detour's end corner has no polygon): that is
  // the whole route.
  if (cornerCount < 2 || turnPolygons[1] == 0) {
    out.assign(corners.begin(), corners.begin() + cornerCount);
    kept.firstTurnPolygon = 0;
    return true;
  }
  std::vector<dtPolyRef>& polygons = scratch_->cornerPolygons;
  const dtStatus whole =
      query_->findStraightPath(&onStart.x, &kept.end.x, kept.polygons.data(), polygonCount, &corners[0].x, nullptr,
                               polygons.data(), &cornerCount, static_cast<int>(corners.size()));
  if (dtStatusFailed(whole)) return false;
  out.assign(corners.begin(), corners.begin() + cornerCount);
  // Kept for next time unless the pull was cut short (a polygon gone missing) or a later turn fell
  // on the first one and took its place in the polygons Detour reports (the first-turn-only pull
  // reports the polygon the turn was placed from, and only that one says where the rest starts).
  const bool keep = cornerCount > 2 && !dtStatusDetail(whole, DT_PARTIAL_RESULT) && polygons[1] == turnPolygons[1];
  kept.firstTurnPolygon = keep ? turnPolygons[1] : 0;
  return true;
}

glm::vec3 NavMesh::moveAlongSurface(glm::vec3 from, glm::vec3 to, Footing* footing) const {
  // Standing where the last move left it, on the polygon that gave its height: that polygon weighs
  // zero with `from` itself as its nearest point (the same height query on the same spot).
  const unsigned int knownUnder = footing && footing->meshId == id_ && footing->at == from ? footing->polygon : 0;
  if (footing) *footing = {};
  const Snapped start = snap(from, kDefaultSearchExtents, knownUnder);
  if (!start.polygon) return from;
  glm::vec3 result = start.point;
  dtPolyRef visited[kMaxVisited];
  int visitedCount = 0;
  if (dtStatusFailed(query_->moveAlongSurface(start.polygon, &start.point.x, &to.x, filter_.get(), &result.x, visited,
                                              &visitedCount, kMaxVisited)) ||
      visitedCount == 0) {
    return start.point;
  }
  // Detour slides in the ground plane; the height comes from the polygon the walker ends on.
  const dtPolyRef end = visited[visitedCount - 1];
  float height = result.y;
  if (dtStatusSucceed(query_->getPolyHeight(end, &result.x, &height))) {
    result.y = height;
    if (footing) *footing = {id_, result, end};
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
