/*
 * Collects shapes into one indexed triangle list for the navigation mesh and checks that list.
 * Each add method appends its own vertices and then indices offset by the vertex count it started
 * from, so shapes share no vertices and can be added in any order. Triangles and quads keep the
 * caller's winding, while boxes work out their own. validate looks at the finished list as a
 * whole.
 */
#include "engine/navigation/geometry.h"

#include <array>
#include <cmath>
#include <limits>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine::navigation {

void Geometry::addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

// The corners must run in order around the outline, since the quad is split along a-c: with 4
// vertices already stored it adds triangles 4, 5, 6 and 4, 6, 7.
void Geometry::addQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Geometry::addBox(const glm::mat4& transform, glm::vec3 halfExtents) {
  const glm::vec3 h = halfExtents;
  // Corner i has x = +h.x when bit 0 is set, y when bit 1, z when bit 2.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    // Only x, y and z are kept, with no divide by w, so the transform has to be affine.
    vertices.push_back(glm::vec3(transform * glm::vec4(local, 1.0f)));
  }
  // Each face counter-clockwise seen from outside.
  static constexpr std::array<std::array<std::uint32_t, 4>, 6> kFaces{{
      {2, 6, 7, 3},  // +y (top)
      {0, 1, 5, 4},  // -y
      {1, 3, 7, 5},  // +x
      {0, 4, 6, 2},  // -x
      {4, 5, 7, 6},  // +z
      {0, 2, 3, 1},  // -z
  }};
  // A mirroring transform turns every face inside out; swapping the winding turns them back.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  for (const auto& f : kFaces) {
    if (mirrored) {
      // The top face with base 0 becomes 2, 7, 6 and 2, 3, 7 instead of 2, 6, 7 and 2, 7, 3.
      indices.insert(indices.end(), {base + f[0], base + f[2], base + f[1], base + f[0], base + f[3], base + f[2]});
    } else {
      indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
    }
  }
}

// Returns the first problem found, or nullopt when there is none. The cheap count checks come
// before the walks over every vertex and index.
std::optional<std::string> Geometry::validate() const {
  if (vertices.empty() || indices.empty()) return "navigation geometry is empty (no triangles)";
  if (indices.size() % 3 != 0) {
    return "navigation geometry has " + std::to_string(indices.size()) + " indices, not a whole number of triangles";
  }
  // Recast indexes vertices and triangles with int.
  constexpr auto kMaxCount = static_cast<std::size_t>(std::numeric_limits<int>::max());
  if (vertices.size() > kMaxCount || indices.size() / 3 > kMaxCount) {
    return "navigation geometry is too large (" + std::to_string(vertices.size()) + " vertices)";
  }
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const glm::vec3& v = vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      return "navigation geometry vertex " + std::to_string(i) + " is not a finite position";
    }
  }
  // Indices count from 0, so with 8 vertices 7 is the last one accepted.
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= vertices.size()) {
      return "navigation geometry index " + std::to_string(i) + " refers to vertex " + std::to_string(indices[i]) +
             " of " + std::to_string(vertices.size());
    }
  }
  return std::nullopt;
}

}  // namespace engine::navigation
