#pragma once
// Overlap tests between flat volumes (rotated rectangles and circles). Touching edges count as
// overlapping, so a piece laid exactly against its slot still meets it.

#include <glm/vec2.hpp>

namespace engine::physics {

struct PlacedShape2D {
  bool circle = false;
  glm::vec2 centre{0.f};
  glm::vec2 axisX{1.f, 0.f};  // the rectangle's local x axis in world space (unit length)
  glm::vec2 halfExtents{0.5f};
  float radius = 0.5f;
};

bool overlaps(const PlacedShape2D& a, const PlacedShape2D& b);

}  // namespace engine::physics
