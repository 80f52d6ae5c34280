#pragma once
// A steering agent on a navigation mesh: it plans a route to a destination, exposes the next corner
// of that route as its steering target and, unless told to stay put, walks the route at its speed.
//
// Independent of game objects: the engine's agent component owns one and feeds it the object's
// position. The mesh is passed to each call rather than kept, so a scene that rebuilds its mesh
// cannot leave agents holding a dangling one.
#include <cstddef>

#include <glm/vec3.hpp>

#include "engine/navigation/navmesh.h"

namespace engine::navigation {

struct AgentSettings {
  float speed = 3.5f;             // m/s at full pace
  float acceleration = 8.0f;      // m/s²; zero or less reaches full pace at once
  float stoppingDistance = 0.0f;  // stop this far short of the end of the route, measured along it
  bool autoBraking = true;        // slow down so the stop lands at stoppingDistance without a jolt
  // When false the agent plans and steers but never moves itself: its owner places it each frame
  // (a guidance arrow that rides with the player and only wants the next corner of the route).
  bool updatePosition = true;
};

class Agent {
 public:
  explicit Agent(glm::vec3 position = {}) : position_(position) {}

  AgentSettings& settings() { return settings_; }
  const AgentSettings& settings() const { return settings_; }

  glm::vec3 position() const { return position_; }
  // Places the agent without walking (the owner moved it). The route is replanned from there on
  // the next update.
  void setPosition(glm::vec3 position);
  // Places the agent on the mesh point nearest to `position`; false (and nothing moved) when there
  // is none within the mesh's search extents.
  bool warp(const NavMesh& mesh, glm::vec3 position);

  // Plans a route from the current position now, so the steering target is valid at once. False
  // when the agent or the destination is off the mesh; the agent then has no path and stands still.
  // A destination it cannot reach gives an incomplete path to the nearest reachable point.
  bool setDestination(const NavMesh& mesh, glm::vec3 destination);
  void resetPath();

  // Advances the agent by dt seconds of game time. Non-positive or non-finite dt does nothing.
  void update(float dt, const NavMesh& mesh);

  bool hasPath() const { return hasPath_; }
  const NavMesh::Path& path() const { return path_; }
  glm::vec3 destination() const { return destination_; }
  // The next corner of the route still ahead (the end of the route once no corner is left); the
  // agent's own position when it has no path.
  glm::vec3 steeringTarget() const;
  // Distance along the route from the current position to its end; 0 without a path.
  float remainingDistance() const;
  // Within stopping distance of the end of the route. Whether that end is the destination itself
  // is path().complete.
  bool arrived() const;
  glm::vec3 velocity() const { return velocity_; }

 private:
  bool plan(const NavMesh& mesh);
  void skipReachedCorners();
  glm::vec3 pointAhead(float distance);

  AgentSettings settings_;
  glm::vec3 position_;
  glm::vec3 destination_{};
  glm::vec3 velocity_{};
  float pace_ = 0.0f;  // current speed along the route
  NavMesh::Path path_;
  NavMesh::Footing footing_;  // where the last step left it
  std::size_t nextCorner_ = 0;
  bool hasPath_ = false;
  bool replan_ = false;
};

}  // namespace engine::navigation
