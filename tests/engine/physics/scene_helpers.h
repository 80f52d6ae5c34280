#pragma once
// Small building blocks for physics tests: a floor, the player's capsule and a walking loop
// that drives the capsule the way the locomotion controller does (x/z set, y left to gravity).

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/world.h"

namespace physics_test {

using namespace engine::physics;

inline constexpr float kStep = 0.02f;
inline const Material kFrictionPhysics{0.25f, 0.25f, FrictionCombine::Multiply};
inline const Material kMaxFrictionPhysics{1.f, 1.f, FrictionCombine::Maximum};
inline const Material kSlippyPhysics{0.f, 0.f, FrictionCombine::Minimum};

inline BodyDesc staticBox(glm::vec3 position, glm::vec3 halfExtents, int layer = 0) {
  BodyDesc desc;
  desc.kind = BodyKind::Static;
  desc.shape.kind = Shape::Kind::Box;
  desc.shape.halfExtents = halfExtents;
  desc.position = position;
  desc.layer = layer;
  return desc;
}

inline BodyDesc triggerBox(glm::vec3 position, glm::vec3 halfExtents, BodyKind kind = BodyKind::Static) {
  BodyDesc desc = staticBox(position, halfExtents);
  desc.kind = kind;
  desc.isTrigger = true;
  return desc;
}

// Floor top at y = 0.
inline BodyId addFloor(World& world) { return world.add(staticBox({0.f, -0.5f, 0.f}, {50.f, 0.5f, 50.f})); }

// Origin at the feet, as the game's character: capsule centre 0.9 above it.
inline BodyDesc playerCapsule(glm::vec3 feet) {
  BodyDesc desc;
  desc.kind = BodyKind::Dynamic;
  desc.shape.kind = Shape::Kind::Capsule;
  desc.shape.radius = 0.3f;
  desc.shape.height = 1.8f;
  desc.shape.center = {0.f, 0.9f, 0.f};
  desc.mass = 50.f;
  desc.freezeRotation = true;
  desc.material = kFrictionPhysics;
  desc.position = feet;
  return desc;
}

inline void drive(World& world, BodyId body, glm::vec2 velocityXZ) {
  const glm::vec3 v = world.linearVelocity(body);
  world.setLinearVelocity(body, {velocityXZ.x, v.y, velocityXZ.y});
  world.step(kStep);
}

}  // namespace physics_test
