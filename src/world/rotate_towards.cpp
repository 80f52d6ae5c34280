/*
 * Turns one vector towards another by a capped angle and moves its length by a capped amount;
 * direction and length are worked out separately and multiplied at the end.
 */
#include "world/rotate_towards.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

glm::vec3 RotateTowards(glm::vec3 current, glm::vec3 target, float maxRadians, float maxMagnitudeDelta) {
  const float fromLen = glm::length(current);
  const float toLen = glm::length(target);
  // A vector this short has no usable direction to divide out.
  if (fromLen < 1e-6f || toLen < 1e-6f) return current;
  const glm::vec3 a = current / fromLen;
  const glm::vec3 b = target / toLen;
  const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
  glm::vec3 dir = b;
  if (angle > maxRadians && angle > 1e-6f) {
    glm::vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) {
      // Opposite directions: turn about any axis square to them, the vertical for level ones.
      axis = std::abs(a.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
      // Taking away the part along a leaves an axis square to it.
      axis = glm::normalize(axis - a * glm::dot(axis, a));
    } else {
      axis = glm::normalize(axis);
    }
    dir = glm::angleAxis(std::max(0.0f, maxRadians), axis) * a;
  }
  // From length 1 towards 3 with a delta of 0.5, this gives 1.5.
  const float len = fromLen + std::clamp(toLen - fromLen, -maxMagnitudeDelta, maxMagnitudeDelta);
  return dir * len;
}

}  // namespace game
