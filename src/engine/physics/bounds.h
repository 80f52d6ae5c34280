/*
 * Stores a box as centre and half size, so both tests compare per-axis centre distances with
 * extents, and touching counts as a hit.
 */
#pragma once
// An axis-aligned box in world space.
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.f};
  glm::vec3 extents{0.f};  // half the size

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.f; }
  bool Contains(glm::vec3 p) const {
    const glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool Intersects(const Bounds& o) const {
    const glm::vec3 d = glm::abs(o.center - center);
    // With centres 3 apart on x and extents 1 and 2, both sides are 3, so boxes sharing a face
    // intersect.
    const glm::vec3 r = extents + o.extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
  }
};

}  // namespace engine
