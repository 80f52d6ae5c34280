/*
 * Answers route and nearest-point questions about the current engine's navigation mesh, turning
 * what NavMesh finds into NavRoute values. The mesh pointer is fetched again on every call, and a
 * null one gives an Invalid route or an empty optional without logging. A FollowedRoute keeps
 * planning state between calls and returns a reference to its own route, which its next plan call
 * overwrites.
 */
#include "engine/navigation/navmesh_queries.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/navigation/navigation_system.h"

namespace engine::NavMesh {
namespace {
const navigation::NavMesh* activeMesh() { return Engine::current()->system<NavigationSystem>().mesh(); }
}  // namespace

NavRoute PlanRoute(glm::vec3 from, glm::vec3 to) {
  NavRoute out;
  const navigation::NavMesh* mesh = activeMesh();
  if (!mesh) return out;
  auto found = mesh->findPath(from, to);
  if (!found || found->corners.empty()) return out;
  out.status = found->complete ? NavRoute::Status::Complete : NavRoute::Status::Partial;
  out.corners = std::move(found->corners);
  return out;
}

std::optional<glm::vec3> NearestPoint(glm::vec3 point, float maxDistance) {
  // The negated comparison refuses a NaN maxDistance too; infinity passes and is cut to 10000
  // below.
  if (!(maxDistance >= 0.f) || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
    Log::Error("NavMesh.NearestPoint: needs a finite point and a maxDistance of 0 or more.");
    return std::nullopt;
  }
  const navigation::NavMesh* mesh = activeMesh();
  if (!mesh) return std::nullopt;
  const float reach = std::isfinite(maxDistance) ? maxDistance : 1e4f;
  auto onMesh = mesh->closestPoint(point, glm::vec3(reach));
  // The search extents form a box, whose corners reach past the radius: with a reach of 1, a hit
  // offset by (0.9, 0, 0.9) is about 1.27 away and is refused.
  if (!onMesh || glm::distance(*onMesh, point) > reach) return std::nullopt;
  return onMesh;
}

bool available() { return activeMesh() != nullptr; }

const NavRoute& FollowedRoute::plan(glm::vec3 from, glm::vec3 to) {
  const navigation::NavMesh* mesh = activeMesh();
  if (!mesh || !mesh->followPath(from, to, kept_) || kept_.path.corners.empty()) {
    route_.status = NavRoute::Status::Invalid;
    route_.corners.clear();
    return route_;
  }
  route_.status = kept_.path.complete ? NavRoute::Status::Complete : NavRoute::Status::Partial;
  // As much room as the kept corners have, so a longer route than any before does not grow it in play.
  if (route_.corners.capacity() < kept_.path.corners.capacity()) route_.corners.reserve(kept_.path.corners.capacity());
  route_.corners.assign(kept_.path.corners.begin(), kept_.path.corners.end());
  return route_;
}

}  // namespace engine::NavMesh
