#include "desktop/scene_renderer.h"

#include "desktop/frame_overlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace desktop {
namespace {

// Parts whose bound covers fewer pixels than this are left out; when drawing as before round
// parts were cut coarsely below the second and finely above it.
constexpr float kMinPixels = 0.75f;
constexpr float kCoarseBelowPixels = 14.0f;
// Opaque parts are drawn in bands of distance from the eye, this many each time it doubles.
constexpr float kBandsPerDoubling = 4;

// What differs from part to part comes with each instance, so that a run of parts drawn alike
// (same mesh, same lamps) is one draw: a software rasteriser pays for every draw call's set-up.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;       // 2..5
layout(location = 6) in mat3 iNormalMat;   // 6..8
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iEmission;
uniform mat4 uViewProj;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uFillDir;
uniform vec3 uFillColor;
uniform vec3 uSky;
uniform vec3 uGround;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLight;
flat out vec4 vColor;
flat out float vEmission;
void main() {
  vec4 w = iModel * vec4(aPos, 1.0);
  vec3 n = normalize(iNormalMat * aNormal);
  vWorld = w.xyz;
  vNormal = n;
  vLight = mix(uGround, uSky, n.y * 0.5 + 0.5) + uSunColor * max((dot(n, uSunDir) + 0.35) / 1.35, 0.0) +
           uFillColor * max(dot(n, uFillDir) * 0.5 + 0.5, 0.0);
  vColor = iColor;
  vEmission = iEmission;
  gl_Position = uViewProj * w;
}
)";

// Lambert with a wrapped terminator (soft, toy-like shading), a half-Lambert fill light (walls
// turned away from the sun keep their paint instead of going grey) and a sky/ground hemisphere
// ambient, all from the directions alone: worked out per vertex, which on the flat faces of a
// box is exact and on the round parts is smooth enough; then, per pixel, the few point lights
// that reach the part and a light distance haze towards the sky colour. Per-pixel work is what a
// software rasteriser pays for, and it pays for code a part does not need as well: a loop over
// a count known only at run time costs about as much with no light as with four. So the parts
// nearer than where haze begins (nearly all of them) are drawn by builds of this program with
// their number of lights fixed (the loop unrolled) and no haze, which would add exactly nothing
// there; the few far ones by the general build (POINTS < 0: the count is a uniform).
const char* kLitFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLight;
flat in vec4 vColor;
flat in float vEmission;
#if POINTS < 0
uniform int uPointCount;
uniform vec4 uPointPos[4];  // position, 1 / range
uniform vec3 uPointColor[4];
#elif POINTS > 0
uniform vec4 uPointPos[POINTS];
uniform vec3 uPointColor[POINTS];
#endif
#if POINTS < 0
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
#endif
out vec4 fragColor;
void main() {
  vec3 light = vLight;
#if POINTS < 0
  if (uPointCount > 0) {
    vec3 n = normalize(vNormal);
    for (int i = 0; i < uPointCount; ++i) {
#elif POINTS > 0
  {
    vec3 n = normalize(vNormal);
    for (int i = 0; i < POINTS; ++i) {
#endif
#if POINTS != 0
      vec3 d = uPointPos[i].xyz - vWorld;
      float len = max(length(d), 1e-4);
      float k = clamp(1.0 - len * uPointPos[i].w, 0.0, 1.0);
      light += uPointColor[i] * k * k * max(dot(n, d) / len * 0.6 + 0.4, 0.0);
    }
  }
#endif
  vec3 c = mix(vColor.rgb * light, vColor.rgb * 1.15, vEmission);
#if POINTS < 0
  float haze = clamp((length(vWorld - uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) * 0.55;
  c = mix(c, uFogColor, haze);
#endif
  fragColor = vec4(c, vColor.a);
}
)";

const char* kBlobVertex = R"(
layout(location = 0) in vec2 aPos;
uniform mat4 uViewProj;
uniform mat4 uModel;
out vec2 vLocal;
void main() {
  vLocal = aPos * 2.0;
  gl_Position = uViewProj * uModel * vec4(aPos.x, 0.0, aPos.y, 1.0);
}
)";

const char* kBlobFragment = R"(
in vec2 vLocal;
out vec4 fragColor;
void main() {
  float r = length(vLocal);
  float a = (1.0 - smoothstep(0.15, 1.0, r)) * 0.38;
  fragColor = vec4(0.12, 0.09, 0.14, a);
}
)";

// The engine's projection maps depth to 0..1; OpenGL clips -1..1.
glm::mat4 depthZeroOneToGl() {
  glm::mat4 m(1);
  m[2][2] = 2;
  m[3][2] = -1;
  return m;
}

float capsuleRatio(const glm::vec3& size, const glm::vec3& scale) {
  const glm::vec3 s = glm::abs(size * scale);
  const float width = std::max(s.x, s.z);
  return width > 0 ? s.y / width : 2.0f;
}

// The six planes of the view volume of `viewProj` (OpenGL clip space), each as (normal, d) with
// the inside where dot(normal, p) + d >= 0. Not normalised: only the sign is compared, against a
// radius scaled by the normal's length.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& viewProj) {
  const glm::mat4 m = glm::transpose(viewProj);
  return {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
}

// Whether a sphere is at least partly inside the view volume.
bool SphereVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& center, float radius) {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), center) + p.w < -radius * glm::length(glm::vec3(p))) return false;
  return true;
}

// How far a point is from the part drawn with `model` (its unit mesh within the cube of side 1
// round the origin): the distance to that box when its axes are square to each other, else to
// the bounding sphere.
float DistanceToPart(const glm::mat4& model, float radius, const glm::vec3& point) {
  const glm::vec3 v = point - glm::vec3(model[3]);
  const glm::vec3 axes[3] = {glm::vec3(model[0]), glm::vec3(model[1]), glm::vec3(model[2])};
  float lengths[3];
  for (int i = 0; i < 3; ++i) lengths[i] = glm::length(axes[i]);
  const bool square = lengths[0] > 0 && lengths[1] > 0 && lengths[2] > 0 &&
                      std::abs(glm::dot(axes[0], axes[1])) < 1e-3f * lengths[0] * lengths[1] &&
                      std::abs(glm::dot(axes[0], axes[2])) < 1e-3f * lengths[0] * lengths[2] &&
                      std::abs(glm::dot(axes[1], axes[2])) < 1e-3f * lengths[1] * lengths[2];
  if (!square) return glm::length(v) - radius;
  float outside = 0;
  for (int i = 0; i < 3; ++i) {
    const float along = std::abs(glm::dot(v, axes[i])) / lengths[i] - 0.5f * lengths[i];
    if (along > 0) outside += along * along;
  }
  return std::sqrt(outside);
}

// The largest radius, in world units, of the circles a round part's mesh is made from (the unit
// mesh's circles of radius 0.5 through `model`): round its axis for cylinders and cones, every
// way for spheres, and for capsules, built squeezed to unit height, their ends' circles.
float LargestRoundRadius(engine::Shape shape, const glm::mat4& model, float capsuleHeight) {
  const glm::vec3 x(model[0]), y(model[1]), z(model[2]);
  const float lx = glm::length(x), ly = glm::length(y), lz = glm::length(z);
  const bool square = std::abs(glm::dot(x, y)) <= 1e-3f * lx * ly && std::abs(glm::dot(x, z)) <= 1e-3f * lx * lz &&
                      std::abs(glm::dot(y, z)) <= 1e-3f * ly * lz;
  // Skewed axes: half the matrix's size bounds its largest stretch.
  if (!square) return 0.5f * std::sqrt(lx * lx + ly * ly + lz * lz);
  switch (shape) {
    case engine::Shape::Sphere: return 0.5f * std::max({lx, ly, lz});
    case engine::Shape::Capsule: return 0.5f * std::max({lx, lz, ly / capsuleHeight});
    default: return 0.5f * std::max(lx, lz);
  }
}

// Half the diagonal of the unit cube drawn with `model`: a sphere round its centre that holds it.
float BoundingRadius(const glm::mat4& model) {
  return 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                          glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                          glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
}

}  // namespace

int SceneRenderer::variantOf(int pointLights, bool haze) { return haze ? kGeneralBuild : pointLights; }

bool SceneRenderer::init(std::string* error) {
  for (int build = 0; build <= kGeneralBuild; ++build) {
    LitProgram& p = lit_[static_cast<size_t>(build)];
    const int points = build == kGeneralBuild ? -1 : build;
    const std::string fragment = "#define POINTS " + std::to_string(points) + "\n" + kLitFragmentBody;
    if (!p.program.build(kLitVertex, fragment.c_str(), error)) return false;
    p.uViewProj = p.program.uniform("uViewProj");
    p.uSunDir = p.program.uniform("uSunDir");
    p.uSunColor = p.program.uniform("uSunColor");
    p.uFillDir = p.program.uniform("uFillDir");
    p.uFillColor = p.program.uniform("uFillColor");
    p.uSky = p.program.uniform("uSky");
    p.uGround = p.program.uniform("uGround");
    p.uPointPos = p.program.uniform("uPointPos");
    p.uPointColor = p.program.uniform("uPointColor");
    p.uEye = p.program.uniform("uEye");
    p.uFogColor = p.program.uniform("uFogColor");
    p.uFog = p.program.uniform("uFog");
    p.uPointCount = p.program.uniform("uPointCount");
  }
  glGenBuffers(1, &instanceVbo_);
  baseInstance_ = GlHasBaseInstance();
  if (!blob_.build(kBlobVertex, kBlobFragment, error)) return false;
  uBlobViewProj_ = blob_.uniform("uViewProj");
  uBlobModel_ = blob_.uniform("uModel");

  const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &blobVao_);
  glBindVertexArray(blobVao_);
  glGenBuffers(1, &blobVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, blobVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
  return true;
}

void SceneRenderer::collect(engine::Engine& engine, const glm::vec3& eye, const glm::mat4& viewProj,
                            const PixelScale& pixels) {
  // A furnished house is a thousand small parts, most of them behind or beside the camera; on a
  // software rasteriser each costs a draw call whether it shows or not.
  const std::array<glm::vec4, 6> planes = FrustumPlanes(viewProj);
  opaque_.clear();
  transparent_.clear();
  blobs_.clear();
  for (engine::Component* c : engine.ComponentsOfType(engine::MeshRenderer::StaticType())) {
    auto* r = static_cast<engine::MeshRenderer*>(c);
    const glm::vec4 color(glm::vec3(r->color), r->color.a * std::clamp(r->fade, 0.0f, 1.0f));
    if (!r->isShownAndEnabled() || color.a <= 0.003f) continue;
    const engine::Transform& t = r->transform();
    const glm::mat4 world = t.localToWorld();
    const glm::vec3 lossy = t.lossyScale();
    glm::vec3 meshScale = r->size;
    if (r->shape == engine::Shape::Plane) meshScale.y = 1;
    const glm::mat4 model = glm::scale(glm::translate(world, r->offset), meshScale);
    const float ratio = r->shape == engine::Shape::Capsule ? capsuleRatio(r->size, lossy) : 2.0f;
    const glm::vec3 center(model[3]);
    // The unit mesh fits in a cube of side 1 around the origin.
    const float radius = BoundingRadius(model);
    const float distance = glm::length(center - eye);
    // How many pixels the part's bound spans on screen: under one, nothing of it would show.
    const float onScreen = radius * pixels.perUnit / (pixels.orthographic ? 1.0f : std::max(distance, 0.05f));
    const glm::vec3 reach =
        0.5f * (glm::abs(glm::vec3(model[0])) + glm::abs(glm::vec3(model[1])) + glm::abs(glm::vec3(model[2])));
    const bool visible = onScreen >= kMinPixels && SphereVisible(planes, center, radius) &&
                         sight_.mayBeSeen(center - reach, center + reach);
    if (!visible && !(r->shape == engine::Shape::Capsule && r->castShadows)) continue;
    if (visible) {
      RoundDetail detail = onScreen < kCoarseBelowPixels ? kFewPixelsRound : kFinestRound;
      if (lean_ && !pixels.orthographic) {
        // Cut by its size on screen where it is nearest the eye: its outline stays within a
        // pixel of the true one, and the triangles a software rasteriser sets up per frame
        // (most of them round parts: people, plants, trees) drop to what the picture needs.
        const float capsuleHeight = std::max(std::round(std::clamp(ratio, 1.0f, 8.0f) * 4) / 4, 1.0f);
        const float nearest = std::max(distance - radius, 0.05f);
        detail = RoundDetailFor(LargestRoundRadius(r->shape, model, capsuleHeight) * pixels.perUnit / nearest);
      }
      Item item{&meshes_.get(r->shape, ratio, detail),
                model,
                color,
                std::clamp(r->emission, 0.0f, 1.0f),
                distance,
                0,
                glm::determinant(glm::mat3(model)) < 0,
                {},
                0,
                0,
                0};
      pickLights(model, radius, &item);
      item.variant = static_cast<std::uint8_t>(variantOf(item.lightCount, distance + radius >= frame_.fog.x));
      if (color.a < 0.99f) {
        transparent_.push_back(item);
      } else {
        item.nearest = DistanceToPart(model, radius, eye);
        opaque_.push_back(item);
      }
    }

    // Characters are capsules: a soft dark disc on the floor below each grounds them.
    if (r->shape == engine::Shape::Capsule && r->castShadows) {
      const glm::vec3 up = glm::normalize(glm::vec3(world[1]));
      const float halfHeight = 0.5f * std::abs(r->size.y * lossy.y);
      const glm::vec3 feet = glm::vec3(world * glm::vec4(r->offset, 1)) - up * halfHeight;
      const float width = std::max(std::abs(r->size.x * lossy.x), std::abs(r->size.z * lossy.z)) * 1.7f;
      glm::mat4 m = glm::translate(glm::mat4(1), feet + glm::vec3(0, 0.02f, 0));
      blobs_.push_back({glm::scale(m, glm::vec3(width, 1, width))});
    }
  }
  // Near to far lets the depth test reject hidden pixels before they are shaded: that matters
  // more than anything else on a software rasteriser.
  // The nearest point of a part says better than its middle which of two parts hides the
  // other: the floor in front of the garden below it, though the garden's middle is nearer.
  if (lean_) {
    // Strictly near to far breaks the runs of parts drawn alike (a person's two arms, a shelf of
    // tins) into a draw each, and each draw costs the main thread its set-up. Within a band of
    // distances (a fifth of the distance wide) the parts hardly hide one another, so there they
    // go by how they are drawn and one draw takes the whole run; the bands still go near to far.
    // The depth test makes the picture the same in any order.
    for (Item& it : opaque_)
      it.band = static_cast<std::uint16_t>(std::floor(kBandsPerDoubling * std::log2(1 + std::max(it.nearest, 0.0f))));
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
      if (a.band != b.band) return a.band < b.band;
      if (a.variant != b.variant) return a.variant < b.variant;
      if (a.mesh != b.mesh) return a.mesh < b.mesh;
      if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
      if (a.lightCount != b.lightCount) return a.lightCount < b.lightCount;
      if (a.lights != b.lights) return a.lights < b.lights;
      return a.nearest < b.nearest;
    });
  } else {
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
      return a.nearest != b.nearest ? a.nearest < b.nearest : a.distance < b.distance;
    });
  }
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

void SceneRenderer::pickLights(const glm::mat4& model, float radius, Item* item) const {
  // A room's lamp lights that room: most parts are within reach of one or two, and each light
  // left out is per-pixel work saved. A long wall or a floor has a bounding sphere far larger
  // than itself, so reach is judged against the part's box; among the lights that reach it,
  // the nearest to its middle are taken.
  const glm::vec3 center(model[3]);
  std::array<float, kMaxPointLights> near{};
  for (size_t i = 0; i < points_.size() && i < 255; ++i) {
    if (glm::length(points_[i].position - center) - radius >= points_[i].range) continue;
    if (DistanceToPart(model, radius, points_[i].position) >= points_[i].range) continue;
    const float d = glm::length(points_[i].position - center) - radius;
    int at = item->lightCount;
    if (at == kMaxPointLights) {
      if (d >= near[kMaxPointLights - 1]) continue;
      at = kMaxPointLights - 1;
    } else {
      ++item->lightCount;
    }
    for (; at > 0 && near[at - 1] > d; --at) {
      near[at] = near[at - 1];
      item->lights[at] = item->lights[at - 1];
    }
    near[at] = d;
    item->lights[at] = static_cast<std::uint8_t>(i);
  }
}

void SceneRenderer::gatherLights(engine::Engine& engine) {
  // The brightest directional light is the sun, the next one its fill (none: no fill), whatever
  // order the scene lists them in.
  sunDir_ = glm::normalize(glm::vec3(0.3f, 0.8f, -0.4f));
  sunColor_ = glm::vec3(0.9f, 0.85f, 0.75f);
  fillDir_ = glm::vec3(0, 1, 0);
  fillColor_ = glm::vec3(0);
  points_.clear();
  // The two brightest in one pass (the first listed of equals first): no list made and sorted
  // every frame.
  const engine::Light* sun = nullptr;
  const engine::Light* fill = nullptr;
  for (engine::Component* c : engine.ComponentsOfType(engine::Light::StaticType())) {
    auto* l = static_cast<engine::Light*>(c);
    if (!l->isShownAndEnabled()) continue;
    if (l->lightType != engine::LightType::Directional) {
      points_.push_back({l->transform().position(), std::max(l->range, 0.01f), l->color * l->intensity});
    } else if (!sun || l->intensity > sun->intensity) {
      fill = sun;
      sun = l;
    } else if (!fill || l->intensity > fill->intensity) {
      fill = l;
    }
  }
  if (sun) {
    sunDir_ = -sun->transform().forward();
    // A touch of afternoon warmth on the scene's sun keeps the house homely.
    sunColor_ = sun->color * sun->intensity * glm::vec3(0.95f, 0.88f, 0.76f);
  }
  if (fill) {
    fillDir_ = -fill->transform().forward();
    fillColor_ = fill->color * fill->intensity;
  }
}

void SceneRenderer::use(LitProgram& p) {
  glUseProgram(p.program.id());
  if (p.frame == frameNumber_) return;
  // What is the same for every part of the frame, set once per frame in each build used.
  p.frame = frameNumber_;
  glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, glm::value_ptr(frame_.viewProj));
  glUniform3fv(p.uSunDir, 1, glm::value_ptr(sunDir_));
  glUniform3fv(p.uSunColor, 1, glm::value_ptr(sunColor_));
  glUniform3fv(p.uFillDir, 1, glm::value_ptr(fillDir_));
  glUniform3fv(p.uFillColor, 1, glm::value_ptr(fillColor_));
  glUniform3fv(p.uSky, 1, glm::value_ptr(frame_.skyAmbient));
  glUniform3fv(p.uGround, 1, glm::value_ptr(frame_.groundAmbient));
  if (p.uEye >= 0) glUniform3fv(p.uEye, 1, glm::value_ptr(frame_.eye));
  if (p.uFogColor >= 0) glUniform3fv(p.uFogColor, 1, glm::value_ptr(frame_.fogColor));
  if (p.uFog >= 0) glUniform2fv(p.uFog, 1, glm::value_ptr(frame_.fog));
}

void SceneRenderer::pointInstances(GLuint vao, size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const auto at = [first](size_t offset) { return reinterpret_cast<void*>(first * sizeof(Instance) + offset); };
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(2 + column);
    glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          at(offsetof(Instance, model) + column * sizeof(glm::vec4)));
    glVertexAttribDivisor(2 + column, 1);
  }
  for (GLuint column = 0; column < 3; ++column) {
    glEnableVertexAttribArray(6 + column);
    glVertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          at(offsetof(Instance, normalMat) + column * sizeof(glm::vec3)));
    glVertexAttribDivisor(6 + column, 1);
  }
  glEnableVertexAttribArray(9);
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, color)));
  glVertexAttribDivisor(9, 1);
  glEnableVertexAttribArray(10);
  glVertexAttribPointer(10, 1, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, emission)));
  glVertexAttribDivisor(10, 1);
  if (std::find(pointed_.begin(), pointed_.end(), vao) == pointed_.end()) pointed_.push_back(vao);
}

void SceneRenderer::uploadInstances() {
  instances_.clear();
  instances_.reserve(opaque_.size() + transparent_.size());
  for (const std::vector<Item>* list : {&opaque_, &transparent_})
    for (const Item& it : *list)
      instances_.push_back({it.model, glm::inverseTranspose(glm::mat3(it.model)), it.color, it.emission});
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
               GL_STREAM_DRAW);
}

void SceneRenderer::drawItems(const std::vector<Item>& items, size_t firstInstance) {
  const GpuMesh* bound = nullptr;
  bool mirrored = false;
  int variant = -1;
  // The lights the bound build holds: none known after a switch.
  bool lightsKnown = false;
  int lightCount = 0;
  std::array<std::uint8_t, kMaxPointLights> lights{};
  glFrontFace(GL_CW);
  const auto sameLights = [](const Item& a, const Item& b) {
    return a.lightCount == b.lightCount &&
           std::equal(a.lights.begin(), a.lights.begin() + a.lightCount, b.lights.begin());
  };
  for (size_t i = 0; i < items.size();) {
    const Item& it = items[i];
    // The run of parts after this one that draw alike: one draw for all of them.
    size_t end = i + 1;
    while (end < items.size() && items[end].mesh == it.mesh && items[end].variant == it.variant &&
           items[end].mirrored == it.mirrored && sameLights(items[end], it))
      ++end;
    LitProgram& program = lit_[it.variant];
    if (it.variant != variant) {
      use(program);
      variant = it.variant;
      lightsKnown = false;
    }
    if (it.mesh != bound) {
      glBindVertexArray(it.mesh->vao);
      bound = it.mesh;
      if (baseInstance_ && std::find(pointed_.begin(), pointed_.end(), it.mesh->vao) == pointed_.end())
        pointInstances(it.mesh->vao, 0);
    }
    if (!baseInstance_) pointInstances(it.mesh->vao, firstInstance + i);
    if (it.mirrored != mirrored) {
      // Meshes wind counter-clockwise (right-handed); through the left-handed camera they appear
      // clockwise, unless a negative scale mirrors them back.
      glFrontFace(it.mirrored ? GL_CCW : GL_CW);
      mirrored = it.mirrored;
    }
    if (!lightsKnown || it.lightCount != lightCount ||
        !std::equal(it.lights.begin(), it.lights.begin() + it.lightCount, lights.begin())) {
      lightsKnown = true;
      lightCount = it.lightCount;
      lights = it.lights;
      if (program.uPointCount >= 0) glUniform1i(program.uPointCount, it.lightCount);
      std::array<glm::vec4, kMaxPointLights> pos{};
      std::array<glm::vec3, kMaxPointLights> color{};
      for (int l = 0; l < it.lightCount; ++l) {
        const PointLight& p = points_[lights[static_cast<size_t>(l)]];
        pos[static_cast<size_t>(l)] = glm::vec4(p.position, 1.0f / p.range);
        color[static_cast<size_t>(l)] = p.color;
      }
      if (it.lightCount > 0) {
        glUniform4fv(program.uPointPos, it.lightCount, glm::value_ptr(pos[0]));
        glUniform3fv(program.uPointColor, it.lightCount, glm::value_ptr(color[0]));
      }
    }
    const auto count = static_cast<GLsizei>(end - i);
    CountDrawCall();
    if (baseInstance_)
      GlDrawInstancesFrom(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, count,
                          static_cast<GLuint>(firstInstance + i));
    else
      glDrawElementsInstanced(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
    i = end;
  }
  glFrontFace(GL_CW);
}

void SceneRenderer::draw(engine::Engine& engine, glm::ivec2 viewport) {
  glViewport(0, 0, viewport.x, viewport.y);
  engine::Camera* camera = engine::Camera::drawing();
  const glm::vec4 sky = camera ? camera->backgroundColor : kDefaultSky;
  glClearColor(sky.r, sky.g, sky.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;

  const glm::vec3 eye = camera->transform().position();
  const glm::mat4 viewProj = depthZeroOneToGl() * camera->projectionMatrix() * camera->viewMatrix();
  PixelScale pixels;
  pixels.orthographic = camera->orthographic;
  const float halfHeight = camera->orthographic
                               ? std::max(camera->orthographicSize, 1e-3f)
                               : std::tan(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)) / 2);
  pixels.perUnit = static_cast<float>(viewport.y) / (2 * halfHeight);
  ++frameNumber_;
  frame_.viewProj = viewProj;
  frame_.eye = eye;
  frame_.skyAmbient = glm::vec3(0.48f, 0.50f, 0.56f) + 0.12f * glm::vec3(sky);
  frame_.groundAmbient = glm::vec3(0.56f, 0.50f, 0.44f);
  frame_.fogColor = glm::vec3(sky);
  const float far = std::max(camera->farClipPlane, 1.0f);
  frame_.fog = glm::vec2(std::min(45.0f, far * 0.5f), std::min(160.0f, far));
  gatherLights(engine);
  if (hideUnseen_ && !camera->orthographic) {
    // The view starts at the near plane's corners: an eye nearer a wall than that may see past it.
    const float t = halfHeight * camera->aspect();
    sight_.prepare(engine.ComponentsOfType(engine::SightCell::StaticType()), eye,
                   camera->nearClipPlane * std::sqrt(1 + halfHeight * halfHeight + t * t) + 0.05f);
  } else {
    sight_.clear();
  }
  collect(engine, eye, viewProj, pixels);
  if (opaque_.empty() && transparent_.empty()) return;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);

  uploadInstances();
  drawItems(opaque_, 0);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (!blobs_.empty()) {
    glUseProgram(blob_.id());
    glUniformMatrix4fv(uBlobViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(blobVao_);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    for (const Blob& b : blobs_) {
      glUniformMatrix4fv(uBlobModel_, 1, GL_FALSE, glm::value_ptr(b.model));
      CountDrawCall();
      glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
  }
  if (!transparent_.empty()) drawItems(transparent_, opaque_.size());
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace desktop
