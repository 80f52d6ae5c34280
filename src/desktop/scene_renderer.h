#pragma once
// Draws the 3D part of a scene: every active MeshRenderer through the active camera with the
// highest depth (the follow camera; the cut-scene camera while it plays), lit by the scene's
// lights (the first directional one the sun, a second one its fill), with a soft contact shadow
// under each character.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "desktop/gl_program.h"
#include "desktop/mesh_cache.h"
#include "engine/engine.h"

namespace desktop {

// The camera a frame is seen through: among the active cameras, the one with the highest depth
// (the first of equals). Null when the scene has none.
engine::Camera* PickCamera(const std::vector<engine::Camera*>& cameras);

// Sky colour for screens without a camera.
inline constexpr glm::vec4 kDefaultSky{0.62f, 0.80f, 0.95f, 1};

class SceneRenderer {
 public:
  bool init(std::string* error);
  // Clears the viewport (camera background, else the default sky) and draws the world.
  void draw(engine::Engine& engine, glm::ivec2 viewport);

 private:
  static constexpr int kMaxPointLights = 4;  // per part
  struct PointLight {
    glm::vec3 position;
    float range;
    glm::vec3 color;
  };
  struct Item {
    const GpuMesh* mesh;
    glm::mat4 model;
    glm::vec4 color;
    float emission;
    float distance;  // from the camera, for sorting
    bool mirrored;   // negative scale flips the winding
    // The point lights that reach the part, nearest first: indices into points_.
    std::array<std::uint8_t, kMaxPointLights> lights;
    std::uint8_t lightCount;
  };
  struct Blob {
    glm::mat4 model;
  };
  // Pixels per world unit at one unit's distance (perspective) or at any distance (orthographic).
  struct PixelScale {
    float perUnit = 1;
    bool orthographic = false;
  };

  // Gathers what the camera can see (and the contact shadows of characters, seen or not).
  void collect(engine::Engine& engine, const glm::vec3& eye, const glm::mat4& viewProj, const PixelScale& pixels);
  void drawItems(const std::vector<Item>& items);
  // Which of points_ reach a part with this bounding sphere.
  void pickLights(const glm::vec3& center, float radius, Item* item) const;
  void gatherLights(engine::Engine& engine);

  GlProgram lit_, blob_;
  MeshCache meshes_;
  GLuint blobVao_ = 0, blobVbo_ = 0;
  GLint uViewProj_ = -1, uModel_ = -1, uNormalMat_ = -1, uColor_ = -1, uEmission_ = -1, uSunDir_ = -1,
        uSunColor_ = -1, uFillDir_ = -1, uFillColor_ = -1, uSky_ = -1, uGround_ = -1, uPointCount_ = -1,
        uPointPos_ = -1, uPointColor_ = -1, uEye_ = -1, uFogColor_ = -1, uFog_ = -1;
  GLint uBlobViewProj_ = -1, uBlobModel_ = -1;
  std::vector<Item> opaque_, transparent_;
  std::vector<PointLight> points_;
  glm::vec3 sunDir_{0, 1, 0}, sunColor_{0}, fillDir_{0, 1, 0}, fillColor_{0};
  std::vector<Blob> blobs_;
};

}  // namespace desktop
