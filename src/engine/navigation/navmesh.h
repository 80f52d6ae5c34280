#pragma once
// A navigation mesh of walkable surfaces and the queries agents need: snapping a point onto the
// mesh, string-pulled paths, and sliding a point along the surface.
//
// Heights on the mesh come from voxels rounded upwards, so the mesh lies up to one cell height
// (BuildSettings::cellHeight) above the geometry's surfaces.
//
// Built once per scene as a single Detour tile. Queries share one node pool, so one mesh serves one
// thread at a time (the engine's main thread).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/navigation/build_settings.h"
#include "engine/navigation/geometry.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine::navigation {

class NavMesh {
 public:
  // How far from the mesh a query point may lie and still be snapped onto it (half extents; tall,
  // so a point at an agent's feet or a waypoint marker standing on the floor both find the floor).
  static constexpr glm::vec3 kDefaultSearchExtents{2.0f, 4.0f, 2.0f};

  struct Path {
    // String-pulled corners: the snapped start first, then every turn, then the snapped goal or, when
    // the goal cannot be reached, the reachable point nearest to it.
    std::vector<glm::vec3> corners;
    bool complete = false;  // the last corner is the (snapped) goal
    float length() const;
  };

  // Builds from walkable geometry. Fails with a message in `error` (when given) for bad geometry or
  // settings, nothing walkable, or a Recast/Detour failure; never throws for bad input.
  static std::unique_ptr<NavMesh> build(const Geometry& geometry, const BuildSettings& settings,
                                        std::string* error = nullptr);
  // A mesh from the tile of an earlier build (tileBytes(), kept in a file). Null with a message
  // when Detour refuses the bytes; the caller vouches that they were a tile of these settings.
  static std::unique_ptr<NavMesh> fromTile(const unsigned char* tile, std::size_t size, const BuildSettings& settings,
                                           std::string* error = nullptr);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The nearest point on the mesh within `searchExtents` of `p`, if any.
  std::optional<glm::vec3> closestPoint(glm::vec3 p, glm::vec3 searchExtents = kDefaultSearchExtents) const;

  // A route from start to goal, both snapped onto the mesh. Nothing when either end has no mesh
  // within the search extents; an incomplete path when the goal lies on a part of the mesh that
  // the start's part does not reach.
  std::optional<Path> findPath(glm::vec3 start, glm::vec3 goal, glm::vec3 searchExtents = kDefaultSearchExtents) const;
  // findPath into `path`, whose storage is used again (an agent replans often): false when there is
  // no route, and then `path` holds nothing to go by.
  bool findPathInto(glm::vec3 start, glm::vec3 goal, Path& path, glm::vec3 searchExtents = kDefaultSearchExtents) const;

  // A route asked for again and again from a start that moves a little at a time (the guidance
  // arrow's, every frame). While the start stays over the same polygon and the goal is the same
  // point, the polygons it crosses are kept and only its corners are pulled again from the new
  // start; otherwise it is planned afresh, as findPath plans it. Asked again from the very same
  // start it answers what it answered last time, and while the first turn stays where it was, the
  // corners beyond it are kept too (they are pulled from that turn on and cannot change).
  struct KeptRoute {
    Path path;
    bool found = false;
    // What the kept polygons were planned for.
    std::uint64_t meshId = 0;
    glm::vec3 goalAsked{0};
    glm::vec3 extentsAsked{0};
    glm::vec3 startAsked{0};
    glm::vec3 end{0};
    unsigned int startPolygon = 0;
    std::vector<unsigned int> polygons;
    // The goal as snapped for the kept plan, for the next plan towards the same goal.
    unsigned int goalPolygon = 0;
    glm::vec3 goalOnMesh{0};
    // path.corners[1] and the polygon its pull ended on; 0 when the corners beyond it are not kept.
    unsigned int firstTurnPolygon = 0;
  };
  // Brings `kept` up to date for a start and goal; false (and `kept.found` false) when findPath
  // would find nothing.
  bool followPath(glm::vec3 start, glm::vec3 goal, KeptRoute& kept, glm::vec3 searchExtents = kDefaultSearchExtents) const;

  // Where a walker at `from` ends up heading for `to`: it slides along walls rather than through
  // them and follows the surface height (ramps, stairs). Returns `from` unchanged when it is off
  // the mesh.
  glm::vec3 moveAlongSurface(glm::vec3 from, glm::vec3 to) const { return moveAlongSurface(from, to, nullptr); }
  // Where a walker stood after its last move and the polygon whose surface gave it its height; a
  // walker that keeps it between moves saves a little of the next one's search (same results).
  struct Footing {
    std::uint64_t meshId = 0;
    glm::vec3 at{0};
    unsigned int polygon = 0;
  };
  glm::vec3 moveAlongSurface(glm::vec3 from, glm::vec3 to, Footing* footing) const;

  std::size_t polygonCount() const;
  // The surface as a triangle list, three vertices per triangle (for drawing the mesh).
  std::vector<glm::vec3> debugTriangles() const;
  const BuildSettings& settings() const { return settings_; }
  // The Detour tile the mesh is made of, as fromTile takes it back.
  const unsigned char* tileBytes() const;
  std::size_t tileSize() const;

 private:
  NavMesh() = default;
  // Takes the dtAlloc'ed tile (freed with the mesh, or here when Detour refuses it).
  static std::unique_ptr<NavMesh> adopt(unsigned char* tile, int size, const BuildSettings& settings, std::string* error);

  struct Snapped {
    unsigned int polygon = 0;  // 0: no polygon within the search extents
    glm::vec3 point{0};
  };
  // Detour's nearest polygon to `p`, found with less searching where it can be (see navmesh.cpp).
  Snapped snap(glm::vec3 p, glm::vec3 searchExtents, unsigned int knownUnder = 0) const;
  // The first polygon in the search tree's order that Detour weighs at zero for `p`; none (0) when
  // no polygon is. `knownUnder`, when not 0, is a polygon known to weigh zero with `p` itself as
  // its nearest point.
  Snapped polygonUnder(glm::vec3 p, unsigned int knownUnder) const;

  // What a fresh plan leaves besides its path (its corridor stays in the scratch buffer).
  struct Planned {
    Snapped from, to;
    glm::vec3 end{0};
    int corridorSize = 0;
  };
  // `goalSnapped`, when given, is what snap gave for this goal and these extents before.
  bool planAfresh(glm::vec3 start, glm::vec3 goal, glm::vec3 searchExtents, Path& path, Planned& planned,
                  const Snapped* goalSnapped = nullptr) const;
  // Pulls the corners of `kept`'s polygons from `onStart`, keeping those past an unchanged first turn.
  bool pullCorners(glm::vec3 onStart, KeptRoute& kept) const;

  struct Scratch;  // corridor and corner buffers reused by every path query
  struct NavMeshFree {
    void operator()(dtNavMesh* p) const;
  };
  struct QueryFree {
    void operator()(dtNavMeshQuery* p) const;
  };
  std::unique_ptr<dtNavMesh, NavMeshFree> mesh_;
  std::unique_ptr<dtNavMeshQuery, QueryFree> query_;
  std::unique_ptr<dtQueryFilter> filter_;
  std::unique_ptr<Scratch> scratch_;
  BuildSettings settings_;
  std::uint64_t id_ = 0;  // tells this mesh from one made later at the same address
  // The box searched first by snap, and the climb within which a polygon under the point wins.
  glm::vec3 nearExtents_{0};
  float climb_ = 0;
  int treeNodes_ = 0;  // the nodes of the tile's search tree in use
};

}  // namespace engine::navigation
