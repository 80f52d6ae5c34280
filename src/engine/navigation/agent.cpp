#include "engine/navigation/agent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine::navigation {
namespace {

// A corner closer than this in the ground plane counts as reached. Heights are left out so an agent
// placed above the floor (a floating arrow) still passes the corners beneath it.
constexpr float kCornerReach = 0.05f;
// Remaining distances within this of the stopping distance count as there.
constexpr float kArrivalSlack = 1e-3f;

float groundDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

void Agent::setPosition(glm::vec3 position) {
  position_ = position;
  velocity_ = {};
  if (hasPath_) replan_ = true;
}

bool Agent::warp(const NavMesh& mesh, glm::vec3 position) {
  const auto onMesh = mesh.closestPoint(position);
  if (!onMesh) return false;
  setPosition(*onMesh);
  return true;
}

bool Agent::setDestination(const NavMesh& mesh, glm::vec3 destination) {
  destination_ = destination;
  return plan(mesh);
}

void Agent::resetPath() {
  hasPath_ = false;
  replan_ = false;
  path_.corners.clear();  // kept for its storage: the next plan fills it again
  path_.complete = false;
  nextCorner_ = 0;
  velocity_ = {};
  pace_ = 0.0f;
}

bool Agent::plan(const NavMesh& mesh) {
  replan_ = false;
  if (!mesh.findPathInto(position_, destination_, path_) || path_.corners.empty()) {
    resetPath();
    return false;
  }
  hasPath_ = true;
  nextCorner_ = path_.corners.size() > 1 ? 1 : 0;  // corner 0 is where the agent stands
  skipReachedCorners();
  return true;
}

void Agent::skipReachedCorners() {
  while (nextCorner_ + 1 < path_.corners.size() && groundDistance(position_, path_.corners[nextCorner_]) < kCornerReach) {
    ++nextCorner_;
  }
}

glm::vec3 Agent::steeringTarget() const {
  if (!hasPath_) return position_;
  return path_.corners[std::min(nextCorner_, path_.corners.size() - 1)];
}

float Agent::remainingDistance() const {
  if (!hasPath_) return 0.0f;
  const std::size_t next = std::min(nextCorner_, path_.corners.size() - 1);
  float total = glm::distance(position_, path_.corners[next]);
  for (std::size_t i = next + 1; i < path_.corners.size(); ++i) {
    total += glm::distance(path_.corners[i - 1], path_.corners[i]);
  }
  return total;
}

bool Agent::arrived() const {
  return hasPath_ && remainingDistance() <= std::max(settings_.stoppingDistance, 0.0f) + kArrivalSlack;
}

glm::vec3 Agent::pointAhead(float distance) {
  glm::vec3 at = position_;
  while (nextCorner_ < path_.corners.size()) {
    const glm::vec3 corner = path_.corners[nextCorner_];
    const float toCorner = glm::distance(at, corner);
    if (toCorner > distance) return at + (corner - at) * (distance / toCorner);
    at = corner;
    distance -= toCorner;
    if (nextCorner_ + 1 == path_.corners.size()) break;  // the end stays the target
    ++nextCorner_;
  }
  return at;
}

void Agent::update(float dt, const NavMesh& mesh) {
  if (!std::isfinite(dt) || dt <= 0.0f) return;
  if (hasPath_ && replan_) plan(mesh);
  if (!hasPath_) {
    velocity_ = {};
    pace_ = 0.0f;
    return;
  }
  if (!settings_.updatePosition) {
    velocity_ = {};
    skipReachedCorners();
    return;
  }

  const float stopping = std::max(settings_.stoppingDistance, 0.0f);
  const float toStop = remainingDistance() - stopping;
  if (toStop <= kArrivalSlack) {
    velocity_ = {};
    pace_ = 0.0f;
    return;
  }
  const float topSpeed = std::max(settings_.speed, 0.0f);
  const float accel = settings_.acceleration;
  float wanted = topSpeed;
  // The fastest pace from which the agent can still stop in the distance left.
  if (settings_.autoBraking && accel > 0.0f) wanted = std::min(wanted, std::sqrt(2.0f * accel * toStop));
  pace_ = accel > 0.0f && wanted > pace_ ? std::min(wanted, pace_ + accel * dt) : wanted;

  const float step = std::min(pace_ * dt, toStop);
  const glm::vec3 from = position_;
  const glm::vec3 aim = pointAhead(step);
  position_ = mesh.moveAlongSurface(from, aim, &footing_);
  velocity_ = (position_ - from) / dt;
  // Blocked short of where the route said it could go (a polygon edge it grazed, or it started off
  // the route): plan again from where it stands.
  if (step > 1e-3f && groundDistance(from, position_) < 0.5f * groundDistance(from, aim)) replan_ = true;
}

}  // namespace engine::navigation
