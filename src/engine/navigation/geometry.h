#pragma once
// Triangle soup the navigation mesh is built from, in world space.
//
// A triangle is a walkable candidate when its vertices run counter-clockwise seen from above
// (+y up, right-handed); the other side counts as an underside. Every triangle, walkable or not,
// blocks the space it occupies, so walls and furniture shape the mesh around them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine::navigation {

struct Geometry {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  void addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
  // Two triangles a-b-c and a-c-d; the same winding rule as a triangle.
  void addQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
  // A closed box, faces pointing outwards, of the given half extents around the transform's origin.
  // Mirroring transforms keep the faces pointing outwards.
  void addBox(const glm::mat4& transform, glm::vec3 halfExtents);

  std::size_t triangleCount() const { return indices.size() / 3; }
  bool empty() const { return indices.empty(); }

  // A description of the first problem found (empty, dangling index, non-finite vertex...), or
  // nothing when the geometry can be built.
  std::optional<std::string> validate() const;
};

}  // namespace engine::navigation
