#pragma once
// Checks a mesh's snapping against Detour searching the whole box itself (and a walker's slide from
// there), on a second copy of the
// mesh's tile: at points where the choice between polygons is close (their corners and edge
// middles, at the climb height above and below them) and on a grid over the whole mesh.
#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/navigation/navmesh.h"

namespace testing_support {

class DetourNearest {
 public:
  explicit DetourNearest(const engine::navigation::NavMesh& mesh) {
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(mesh.tileSize()), DT_ALLOC_PERM));
    std::memcpy(copy, mesh.tileBytes(), mesh.tileSize());
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    ok_ = dtStatusSucceed(mesh_->init(copy, static_cast<int>(mesh.tileSize()), DT_TILE_FREE_DATA)) &&
          dtStatusSucceed(query_->init(mesh_, 2048));
  }
  ~DetourNearest() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
  }
  DetourNearest(const DetourNearest&) = delete;
  DetourNearest& operator=(const DetourNearest&) = delete;

  bool ok() const { return ok_; }

  std::optional<glm::vec3> operator()(glm::vec3 p, glm::vec3 extents) const {
    dtPolyRef ref = 0;
    glm::vec3 at{0};
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &extents.x, &filter_, &ref, &at.x)) || !ref) return std::nullopt;
    return at;
  }

  // Where a walker at `from` heading for `to` ends up, started from the polygon the wide search
  // finds: the polygon matters here, not only the point.
  glm::vec3 slide(glm::vec3 from, glm::vec3 to) const {
    dtPolyRef start = 0;
    glm::vec3 at{0};
    const glm::vec3 extents = engine::navigation::NavMesh::kDefaultSearchExtents;
    if (dtStatusFailed(query_->findNearestPoly(&from.x, &extents.x, &filter_, &start, &at.x)) || !start) return from;
    glm::vec3 result = at;
    dtPolyRef visited[64];
    int count = 0;
    if (dtStatusFailed(query_->moveAlongSurface(start, &at.x, &to.x, &filter_, &result.x, visited, &count, 64)) ||
        count == 0)
      return at;
    float height = result.y;
    if (dtStatusSucceed(query_->getPolyHeight(visited[count - 1], &result.x, &height))) {
      result.y = height;
    } else {
      glm::vec3 onPolygon = result;
      if (dtStatusSucceed(query_->closestPointOnPoly(visited[count - 1], &result.x, &onPolygon.x, nullptr)))
        result = onPolygon;
    }
    return result;
  }

  // Corners and edge middles of every polygon, each at its own height, the climb above and below
  // it and a hair beyond; then a grid over the mesh at a few heights through each storey.
  std::vector<glm::vec3> probes(float gridStep) const {
    std::vector<glm::vec3> points;
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
    const dtMeshHeader& h = *tile->header;
    const float climb = h.walkableClimb;
    const float heights[] = {0.f, climb, -climb, climb + 1e-3f, -climb - 1e-3f, 0.5f * climb};
    auto vertex = [&](int i) { return glm::vec3(tile->verts[i * 3], tile->verts[i * 3 + 1], tile->verts[i * 3 + 2]); };
    for (int i = 0; i < h.polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      for (int k = 0; k < poly.vertCount; ++k) {
        const glm::vec3 a = vertex(poly.verts[k]);
        const glm::vec3 mid = 0.5f * (a + vertex(poly.verts[(k + 1) % poly.vertCount]));
        for (float dy : heights) {
          points.push_back(a + glm::vec3(0, dy, 0));
          points.push_back(mid + glm::vec3(0, dy, 0));
        }
      }
    }
    for (float y = h.bmin[1] - 0.5f; y <= h.bmax[1] + 0.5f; y += 0.35f)
      for (float x = h.bmin[0]; x <= h.bmax[0]; x += gridStep)
        for (float z = h.bmin[2]; z <= h.bmax[2]; z += gridStep) points.emplace_back(x, y, z);
    return points;
  }

 private:
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtQueryFilter filter_;
  bool ok_ = false;
};

// Every probe snaps, and slides from there, as it does from where Detour's own search of the default
// box puts it.
inline void ExpectSnapsAsDetourDoes(const engine::navigation::NavMesh& mesh, float gridStep) {
  const DetourNearest detour(mesh);
  ASSERT_TRUE(detour.ok());
  int differing = 0;
  auto text = [](const std::optional<glm::vec3>& v) {
    return v ? std::to_string(v->x) + "," + std::to_string(v->y) + "," + std::to_string(v->z) : std::string("nothing");
  };
  for (const glm::vec3& p : detour.probes(gridStep)) {
    const auto expected = detour(p, engine::navigation::NavMesh::kDefaultSearchExtents);
    const auto got = mesh.closestPoint(p);
    if (got != expected && ++differing <= 5) {
      ADD_FAILURE() << "at " << text(p) << ": got " << text(got) << ", Detour " << text(expected);
    }
    for (const glm::vec3 step : {glm::vec3(0.6f, 0, 0.25f), glm::vec3(-0.3f, 0, -0.7f)}) {
      const glm::vec3 slid = mesh.moveAlongSurface(p, p + step), detourSlid = detour.slide(p, p + step);
      if (slid != detourSlid && ++differing <= 5)
        ADD_FAILURE() << "sliding from " << text(p) << ": got " << text(slid) << ", Detour " << text(detourSlid);
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace testing_support
