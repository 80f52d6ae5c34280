#pragma once
// An agent on the scene's navigation mesh. With updatePosition (the default) it walks its object
// along the planned route after game OnFrame, on scaled time (frozen at time scale 0), and turns it
// towards its motion when updateRotation is set. With updatePosition off it only plans and steers
// from wherever its object stands: a guidance arrow riding with the player that wants the next
// corner of the route (steeringTarget), never the goal itself.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/navigation/agent.h"

namespace engine {

class PathAgent : public Component {
  KEL_COMPONENT(PathAgent, Component)
 public:
  float speed = 3.5f;          // m/s
  float angularSpeed = 120.f;  // degrees/s
  float acceleration = 8.f;    // m/s²
  float stoppingDistance = 0.f;
  bool autoBraking = true;
  bool updatePosition = true;
  bool updateRotation = true;
  bool isStopped = false;  // keeps the route but stands still

  // Plans a route from the object's position now. False when there is no navigation mesh, or the
  // agent or the target is off it (then there is no path).
  bool SetDestination(glm::vec3 target);
  glm::vec3 destination() const { return hasDestination_ ? agent_.destination() : transform().position(); }
  bool hasPath() const { return agent_.hasPath(); }
  // The route reaches the destination itself, not only the nearest reachable point.
  bool pathComplete() const { return agent_.hasPath() && agent_.path().complete; }
  const std::vector<glm::vec3>& pathCorners() const { return agent_.path().corners; }
  // The next corner of the route still ahead; the object's own position without a path.
  glm::vec3 steeringTarget() const { return agent_.hasPath() ? agent_.steeringTarget() : transform().position(); }
  float remainingDistance() const { return agent_.remainingDistance(); }
  glm::vec3 velocity() const { return isStopped ? glm::vec3(0.f) : agent_.velocity(); }
  // Places the agent and its object on the mesh point nearest to `p`; false when there is none.
  bool Warp(glm::vec3 p);
  void ResetPath() { agent_.resetPath(); }

  // One step of `dt` seconds on `mesh` (the NavigationSystem calls it every frame).
  void Step(float dt, const navigation::NavMesh& mesh);

  void OnEnabled() final;
  void OnDisabled() final;

 private:
  void applySettings();
  void followTransform(const navigation::NavMesh* mesh);
  void turnTowards(glm::vec3 motion, float dt);

  navigation::Agent agent_;
  glm::vec3 written_{0.f};  // the object's position as this agent last saw or set it
  bool placed_ = false;
  bool hasDestination_ = false;
  bool reportedNoMesh_ = false;
};

}  // namespace engine
