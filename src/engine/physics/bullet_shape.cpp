/*
 * Turns a shape description and a scale into a Bullet shape whose sizes already hold that scale,
 * plus the scaled centre, which is returned separately.
 */
#include "engine/physics/bullet_shape.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/bullet_convert.h"

namespace engine::physics {

BuiltShape buildShape(const Shape& shape, glm::vec3 scale) {
  const glm::vec3 s = glm::abs(scale);
  BuiltShape built;
  // The centre takes the signed scale while sizes take its absolute value, so a mirrored body
  // keeps positive sizes but its centre crosses to the other side.
  built.offset = shape.center * scale;
  switch (shape.kind) {
    case Shape::Kind::Box: built.shape = std::make_unique<btBoxShape>(toBt(shape.halfExtents * s)); break;
    case Shape::Kind::Sphere:
      built.shape = std::make_unique<btSphereShape>(shape.radius * std::max({s.x, s.y, s.z}));
      break;
    case Shape::Kind::Capsule: {
      const float radius = shape.radius * std::max(s.x, s.z);
      const float total = std::max(shape.height * s.y, 2.f * radius);
      // Bullet's capsule height leaves out the caps: radius 0.5 with total 2 passes 1.
      built.shape = std::make_unique<btCapsuleShape>(radius, total - 2.f * radius);
      break;
    }
  }
  return built;
}

}  // namespace engine::physics
