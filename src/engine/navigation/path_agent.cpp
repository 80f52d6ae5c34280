#include "engine/navigation/path_agent.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/navigation/navigation_system.h"

namespace engine {

KEL_DEFINE_TYPE(PathAgent)
void PathAgent::Reflect(TypeBuilder<PathAgent>& r) {
  r.KEL_FIELD(speed)
      .KEL_FIELD(angularSpeed)
      .KEL_FIELD(acceleration)
      .KEL_FIELD(stoppingDistance)
      .KEL_FIELD(autoBraking)
      .KEL_FIELD(updatePosition)
      .KEL_FIELD(updateRotation)
      .KEL_FIELD(isStopped)
      .KEL_METHOD(ResetPath);
}

void PathAgent::OnEnabled() {
  // Placed afresh from the object at the next use: it may have been moved while switched off.
  placed_ = false;
  Engine::current()->system<NavigationSystem>().add(*this);
}

void PathAgent::OnDisabled() {
  if (auto* s = Engine::current()->findSystem<NavigationSystem>()) s->remove(*this);
}

void PathAgent::applySettings() {
  navigation::AgentSettings& s = agent_.settings();
  s.speed = speed;
  s.acceleration = acceleration;
  s.stoppingDistance = stoppingDistance;
  s.autoBraking = autoBraking;
  s.updatePosition = updatePosition;
}

// The object is the truth: when something other than this agent moved it (a teleport, or the
// arrow's owner carrying it along), the agent starts again from there.
void PathAgent::followTransform(const navigation::NavMesh* mesh) {
  const glm::vec3 p = transform().position();
  if (placed_ && p == written_) return;
  // A walking agent stands on the mesh; the one that only steers stays where its object floats.
  if (!(updatePosition && mesh && agent_.warp(*mesh, p))) agent_.setPosition(p);
  written_ = p;
  placed_ = true;
}

bool PathAgent::SetDestination(glm::vec3 target) {
  auto& nav = Engine::current()->system<NavigationSystem>();
  const navigation::NavMesh* mesh = nav.mesh();
  if (!mesh) {
    if (!reportedNoMesh_)
      Log::Error("PathAgent on '" + node().path() +
                 "': SetDestination needs a navigation mesh and this scene has none.");
    reportedNoMesh_ = true;
    return false;
  }
  applySettings();
  followTransform(mesh);
  hasDestination_ = true;
  return agent_.setDestination(*mesh, target);
}

bool PathAgent::Warp(glm::vec3 p) {
  const navigation::NavMesh* mesh = Engine::current()->system<NavigationSystem>().mesh();
  if (!mesh || !agent_.warp(*mesh, p)) return false;
  transform().setPosition(agent_.position());
  written_ = transform().position();
  placed_ = true;
  return true;
}

void PathAgent::Step(float dt, const navigation::NavMesh& mesh) {
  if (!isShownAndEnabled()) return;
  applySettings();
  followTransform(&mesh);
  if (isStopped || !(dt > 0.f)) return;
  agent_.update(dt, mesh);
  if (!updatePosition) return;
  const glm::vec3 p = agent_.position();
  if (p != written_) {
    transform().setPosition(p);
    written_ = transform().position();
  }
  if (updateRotation) turnTowards(agent_.velocity(), dt);
}

void PathAgent::turnTowards(glm::vec3 motion, float dt) {
  if (motion.x * motion.x + motion.z * motion.z < 1e-8f) return;
  const glm::vec3 f = transform().forward();
  const float current = std::atan2(f.x, f.z);
  const float wanted = std::atan2(motion.x, motion.z);
  float delta = std::remainder(wanted - current, 2.f * glm::pi<float>());
  const float maxTurn = glm::radians(std::max(angularSpeed, 0.f)) * dt;
  delta = std::clamp(delta, -maxTurn, maxTurn);
  // Agents stand upright: only the turn about y is kept.
  transform().setRotation(glm::angleAxis(current + delta, glm::vec3(0, 1, 0)));
}

}  // namespace engine
