/*
 * Tests two placed 2D shapes for overlap, choosing the routine by which of them are circles.
 * Touching counts as overlapping, and box axes are expected to have unit length, since projections
 * are used as distances.
 */
#include "engine/physics/overlap2d.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::physics {
namespace {

// Absorbs float rounding so that shapes placed edge to edge keep counting as touching.
constexpr float kTouchSlack = 1e-5f;

glm::vec2 perpendicular(glm::vec2 v) { return {-v.y, v.x}; }

// Half the length of the box's shadow on the axis: the sum of what its two half sides contribute.
float projectedRadius(const PlacedShape2D& box, glm::vec2 axis) {
  return box.halfExtents.x * std::abs(glm::dot(box.axisX, axis)) +
         box.halfExtents.y * std::abs(glm::dot(perpendicular(box.axisX), axis));
}

bool separatedOn(const PlacedShape2D& a, const PlacedShape2D& b, glm::vec2 axis) {
  const float gap = std::abs(glm::dot(b.centre - a.centre, axis));
  return gap > projectedRadius(a, axis) + projectedRadius(b, axis) + kTouchSlack;
}

// Two rectangles are apart exactly when a side direction of one of them shows a gap, so these four
// axes settle it.
bool boxBox(const PlacedShape2D& a, const PlacedShape2D& b) {
  for (glm::vec2 axis : {a.axisX, perpendicular(a.axisX), b.axisX, perpendicular(b.axisX)}) {
    if (separatedOn(a, b, axis)) return false;
  }
  return true;
}

bool boxCircle(const PlacedShape2D& box, const PlacedShape2D& circle) {
  const glm::vec2 d = circle.centre - box.centre;
  const glm::vec2 local{glm::dot(d, box.axisX), glm::dot(d, perpendicular(box.axisX))};
  // Clamping finds the box point nearest the circle's centre, or the centre itself when inside.
  // For half extents (1, 1) and a centre at (2, 2), the distance is about 1.41, so radius 1
  // misses.
  const glm::vec2 nearest = glm::clamp(local, -box.halfExtents, box.halfExtents);
  return glm::length(local - nearest) <= circle.radius + kTouchSlack;
}

}  // namespace

bool overlaps(const PlacedShape2D& a, const PlacedShape2D& b) {
  if (a.circle && b.circle) {
    return glm::length(a.centre - b.centre) <= a.radius + b.radius + kTouchSlack;
  }
  if (a.circle) return boxCircle(b, a);
  if (b.circle) return boxCircle(a, b);
  return boxBox(a, b);
}

}  // namespace engine::physics
