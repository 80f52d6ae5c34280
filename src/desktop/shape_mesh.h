#pragma once
// Triangle meshes for the engine's primitive shapes, built on the CPU once and uploaded by the
// mesh cache. Every mesh fills the unit extent (-0.5..0.5 on each axis, the plane at y = 0) so a
// MeshRenderer's `size` is a plain scale; the capsule is the exception, because stretching its
// round ends would flatten them: it is built for one height-to-width ratio.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/render.h"

namespace desktop {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside (right-handed)
};

// `capsuleRatio` is height / diameter (>= 1; smaller values give a sphere). `coarse` builds round
// shapes from fewer segments, for parts that cover only a few pixels.
MeshData BuildShapeMesh(engine::Shape shape, float capsuleRatio = 2.0f, bool coarse = false);

}  // namespace desktop
