/*
 * Uploads a shape's mesh on first request and returns the stored one afterwards. get reduces its
 * arguments to a key, so requests that would build the same mesh share an entry. The references it
 * returns stay valid for the cache's lifetime, since map entries do not move and none is erased.
 * The destructor needs the GL context still current.
 */
#include "desktop/mesh_cache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>


namespace desktop {

MeshCache::~MeshCache() {
  for (auto& [key, m] : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
  }
}

const GpuMesh& MeshCache::get(engine::Shape shape, float capsuleRatio, RoundDetail detail) {
  // Capsule ratios become whole quarters from 4 to 32: 2.1 gives 8 and is built as 2.0. Other
  // shapes use 0, so a ratio passed for them adds no entries.
  const int quarters =
      shape == engine::Shape::Capsule ? static_cast<int>(std::lround(std::clamp(capsuleRatio, 1.0f, 8.0f) * 4)) : 0;
  // A box is a box at any size.
  if (shape == engine::Shape::Box || shape == engine::Shape::Plane) detail = kFinestRound;
  const auto key = std::make_tuple(static_cast<int>(shape), quarters, detail.segments, detail.rows);
  if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;

  const MeshData data = BuildShapeMesh(shape, static_cast<float>(quarters) / 4, detail);
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m.ibo);
  // This binding is recorded in the vertex array, which must therefore be bound already.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glBindVertexArray(0);
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  return meshes_.emplace(key, m).first->second;
}

}  // namespace desktop
