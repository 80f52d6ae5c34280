#pragma once
// Builds the Bullet collision shape for a shape description with the body's scale baked in.

#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <glm/vec3.hpp>

#include "engine/physics/types.h"

namespace engine::physics {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  glm::vec3 offset{0.f};  // scaled shape centre in the body's local axes
};

// A capsule shorter than its diameter becomes a sphere, as a designer dragging the height
// below the width would expect. Non-uniform scale stretches boxes per axis; spheres take the
// largest axis, capsules their x/z largest for the radius and y for the height.
BuiltShape buildShape(const Shape& shape, glm::vec3 scale);

}  // namespace engine::physics
