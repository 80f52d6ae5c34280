#pragma once
// Draws the 3D part of a scene: every active MeshRenderer through the active camera with the
// highest depth (the follow camera; the cut-scene camera while it plays), lit by the scene's
// lights (the first directional one the sun, a second one its fill), with a soft contact shadow
// under each character.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "desktop/gl_program.h"
#include "desktop/mesh_cache.h"
#include "engine/engine.h"

namespace desktop {

// Sky colour for screens without a camera.
inline constexpr glm::vec4 kDefaultSky{0.62f, 0.80f, 0.95f, 1};

class SceneRenderer {
 public:
  bool init(std::string* error);
  // Clears the viewport (camera background, else the default sky) and draws the world.
  void draw(engine::Engine& engine, glm::ivec2 viewport);
  // Whether parts the scene's sight cells hide (another building, another storey) are left out:
  // on unless switched off, which draws what the view's bounds alone let through.
  void setHideUnseen(bool on) { hideUnseen_ = on; }
  // Whether the draw work is cut where the picture stays the same (round parts cut by their size
  // on screen, opaque parts drawn alike in one draw within a band of distances); off draws as
  // before, the benchmarks' reference.
  void setLean(bool on) { lean_ = on; }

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
    float distance;  // of its middle from the camera, for sorting
    float nearest;   // of its nearest point from the camera (opaque parts)
    bool mirrored;   // negative scale flips the winding
    // The point lights that reach the part, nearest first: indices into points_.
    std::array<std::uint8_t, kMaxPointLights> lights;
    std::uint8_t lightCount;
    std::uint8_t variant;  // which build of the lit program draws it
    std::uint16_t band;    // opaque parts: which band of distances from the eye it is drawn in
  };
  // The builds of the lit program: one per number of point lights, without haze; then the
  // general one (any number, haze).
  static constexpr int kGeneralBuild = kMaxPointLights + 1;
  // A build of the lit program.
  struct LitProgram {
    GlProgram program;
    GLint uViewProj = -1, uSunDir = -1, uSunColor = -1, uFillDir = -1, uFillColor = -1, uSky = -1, uGround = -1,
          uPointPos = -1, uPointColor = -1, uEye = -1, uFogColor = -1, uFog = -1, uPointCount = -1;
    long frame = -1;  // the frame whose shared values it holds
  };
  // What every part of a frame shares.
  struct FrameValues {
    glm::mat4 viewProj{1};
    glm::vec3 eye{0}, skyAmbient{0}, groundAmbient{0}, fogColor{0};
    glm::vec2 fog{45, 160};  // where haze begins and where it is full
  };
  // What a part's instance carries to the lit program.
  struct Instance {
    glm::mat4 model;
    glm::mat3 normalMat;
    glm::vec4 color;
    float emission;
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
  // Draws `items`, whose instances start at `firstInstance` in the frame's instance buffer.
  void drawItems(const std::vector<Item>& items, size_t firstInstance);
  // The frame's instances, the opaque parts' first, then the transparent ones'.
  void uploadInstances();
  // Points the bound vertex array's instance attributes at the buffer from instance `first` on.
  void pointInstances(GLuint vao, size_t first);
  static int variantOf(int pointLights, bool haze);
  void use(LitProgram& program);
  // Which of points_ reach the part drawn with `model`, whose bounding sphere has this radius.
  void pickLights(const glm::mat4& model, float radius, Item* item) const;
  void gatherLights(engine::Engine& engine);

  std::array<LitProgram, kGeneralBuild + 1> lit_;
  GlProgram blob_;
  FrameValues frame_;
  long frameNumber_ = 0;
  MeshCache meshes_;
  GLuint blobVao_ = 0, blobVbo_ = 0, instanceVbo_ = 0;
  bool baseInstance_ = false;    // draws can start at any instance
  std::vector<GLuint> pointed_;  // vertex arrays whose instance attributes are set
  std::vector<Instance> instances_;
  GLint uBlobViewProj_ = -1, uBlobModel_ = -1;
  std::vector<Item> opaque_, transparent_;
  std::vector<PointLight> points_;
  glm::vec3 sunDir_{0, 1, 0}, sunColor_{0}, fillDir_{0, 1, 0}, fillColor_{0};
  std::vector<Blob> blobs_;
  engine::SightCells sight_;
  bool hideUnseen_ = true;
  bool lean_ = true;
};

}  // namespace desktop
