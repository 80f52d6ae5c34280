#pragma once
// Questions asked of the active scene's navigation mesh without an agent.
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/navigation/navmesh.h"

namespace engine {

struct NavRoute {
  enum class Status { Complete, Partial, Invalid };
  Status status = Status::Invalid;  // Partial: ends at the reachable point nearest the target
  std::vector<glm::vec3> corners;   // the snapped start first, then every turn, then the end
};

namespace NavMesh {

// A route between two points near the mesh; Invalid (no corners) when either end is off the mesh
// or the scene has no mesh.
NavRoute PlanRoute(glm::vec3 from, glm::vec3 to);
// The mesh point nearest to `point` no farther than `maxDistance`, if there is one.
std::optional<glm::vec3> NearestPoint(glm::vec3 point, float maxDistance);
// Whether the active scene has a navigation mesh.
bool available();

// A route asked for every frame from a start that moves a little at a time (the guidance arrow's):
// while the start stays over the same polygon and the target stands still, the polygons it crosses
// are kept and only the corners are pulled again from the new start. It holds its corners, so
// asking again takes no memory once it has been asked.
class FollowedRoute {
 public:
  const NavRoute& plan(glm::vec3 from, glm::vec3 to);

 private:
  NavRoute route_;
  navigation::NavMesh::KeptRoute kept_;
};

}  // namespace NavMesh
}  // namespace engine
