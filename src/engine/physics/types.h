#pragma once
// Plain descriptions of bodies, shapes and query results. No Bullet types leak out of this module:
// callers speak glm and integer ids only.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::physics {

enum class BodyKind { Static, Kinematic, Dynamic };

// Declared in priority order: when two bodies disagree, the later enumerator wins.
enum class FrictionCombine { Average, Minimum, Multiply, Maximum };

struct Material {
  float staticFriction = 0.6f;
  float dynamicFriction = 0.6f;
  FrictionCombine combine = FrictionCombine::Average;
};

struct Shape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  glm::vec3 halfExtents{0.5f};  // Box
  float radius = 0.5f;          // Sphere, Capsule
  float height = 2.f;           // Capsule: total height along local y, caps included
  glm::vec3 center{0.f};        // offset of the shape from the body's origin, in local axes
};

using BodyId = std::uint32_t;
inline constexpr BodyId kNoBody = 0;

inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr std::uint32_t layerBit(int layer) { return 1u << static_cast<unsigned>(layer); }

struct BodyDesc {
  BodyKind kind = BodyKind::Static;
  Shape shape;
  int layer = 0;  // 0..31
  bool isTrigger = false;
  float mass = 1.f;  // Dynamic only
  bool freezeRotation = false;
  bool usesGravity = true;
  Material material;
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};  // w, x, y, z
  glm::vec3 scale{1.f};                    // applied to the shape's size and centre
};

// For a pair of one trigger and one solid body, `trigger` is the trigger. For two triggers,
// `trigger` is the lower id. The same pair always comes out in the same order.
struct TriggerEvent {
  BodyId trigger = kNoBody;
  BodyId other = kNoBody;
  bool enter = false;
  friend bool operator==(const TriggerEvent&, const TriggerEvent&) = default;
};

struct Hit {
  BodyId body = kNoBody;
  glm::vec3 point{0.f};   // on the surface of the hit body
  glm::vec3 normal{0.f};  // surface normal of the hit body at `point`, facing the caster
  float distance = 0.f;   // how far the ray or the sphere's centre travelled
};

}  // namespace engine::physics
