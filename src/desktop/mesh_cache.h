#pragma once
// The primitive meshes on the GPU, built on first use and kept for the whole run: a scene of a
// hundred boxes and spheres draws from a handful of buffers.
#include <map>
#include <tuple>

#include "desktop/gl_api.h"
#include "desktop/shape_mesh.h"

#include "engine/render/render.h"

namespace desktop {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // Capsules come in height-to-width ratios rounded to a quarter, so a cast of characters
  // shares a few meshes. `detail`: how finely a round shape is cut.
  const GpuMesh& get(engine::Shape shape, float capsuleRatio = 2.0f, RoundDetail detail = kFinestRound);

 private:
  std::map<std::tuple<int, int, int, int>, GpuMesh> meshes_;
};

}  // namespace desktop
