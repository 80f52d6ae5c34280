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

// How finely a round shape is cut: `segments` round its axis, `rows` from its equator to each
// pole (spheres and capsule ends).
struct RoundDetail {
  int segments = 24, rows = 6;
  bool operator==(const RoundDetail&) const = default;
};

// The finest cut, for round parts large on screen.
inline constexpr RoundDetail kFinestRound{24, 6};
// The cut used before round parts were cut by their size: the finest one, and this one for parts
// a few pixels across; kept so the benchmarks can draw as before.
inline constexpr RoundDetail kFewPixelsRound{10, 3};

// The coarsest cut whose faces stay within a pixel of the true outline of a round part whose
// largest radius spans `pixelRadius` pixels on screen (the finest cut above what any lists).
RoundDetail RoundDetailFor(float pixelRadius);

// `capsuleRatio` is height / diameter (>= 1; smaller values give a sphere). `detail` is ignored
// for boxes and planes.
MeshData BuildShapeMesh(engine::Shape shape, float capsuleRatio = 2.0f, RoundDetail detail = kFinestRound);

}  // namespace desktop
