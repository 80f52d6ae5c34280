/*
 * Joins 3D colliders to the physics system and turns their fields into scaled shapes. Enabling
 * adds a collider to PhysicsSystem and disabling removes it. The world box and the box and capsule
 * bodies all start from scaledHalfExtents, while the sphere repeats the same product in bodyShape,
 * so its two methods must change together. A capsule's body is described upright, and axisRotation
 * supplies the turn that lays it along its chosen axis.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/engine.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_system.h"

namespace engine {

KEL_DEFINE_TYPE(Collider)
void Collider::Reflect(TypeBuilder<Collider>& r) { r.KEL_FIELD(isTrigger).KEL_FIELD(center).KEL_FIELD(material); }

PhysicsBody* Collider::attachedBody() const { return node().GetAbove<PhysicsBody>(); }

Bounds Collider::bounds() const {
  const Transform& t = transform();
  const glm::vec3 half = scaledHalfExtents(glm::abs(t.lossyScale()));
  const glm::mat3 axes = glm::mat3_cast(t.rotation());
  glm::vec3 extents{0.f};
  // Each rotated axis adds its absolute reach along the world axes, so the box encloses every
  // orientation. A unit cube turned 45 degrees about z has x extent 0.354 + 0.354, about 0.707.
  for (int i = 0; i < 3; ++i) extents += glm::abs(axes[i]) * half[i];
  return Bounds{t.TransformPoint(center), extents};
}

void Collider::OnEnabled() { Engine::current()->system<PhysicsSystem>().add(*this); }

void Collider::OnDisabled() {
  // Unlike enabling, this accepts that there may be no physics system, and then has nothing to
  // leave.
  if (auto* s = Engine::current()->findSystem<PhysicsSystem>()) s->remove(*this);
}

// --- shapes -----------------------------------------------------------------------------------

KEL_DEFINE_TYPE(BoxCollider)
void BoxCollider::Reflect(TypeBuilder<BoxCollider>& r) { r.KEL_FIELD(size); }

physics::Shape BoxCollider::bodyShape(glm::vec3 absScale) const {
  physics::Shape s;
  s.kind = physics::Shape::Kind::Box;
  s.halfExtents = scaledHalfExtents(absScale);
  return s;
}
glm::vec3 BoxCollider::scaledHalfExtents(glm::vec3 absScale) const { return glm::abs(size) * absScale * 0.5f; }

KEL_DEFINE_TYPE(SphereCollider)
void SphereCollider::Reflect(TypeBuilder<SphereCollider>& r) { r.KEL_FIELD(radius); }

// A sphere stays round: the largest scale axis sets its radius.
physics::Shape SphereCollider::bodyShape(glm::vec3 absScale) const {
  physics::Shape s;
  s.kind = physics::Shape::Kind::Sphere;
  s.radius = radius * std::max({absScale.x, absScale.y, absScale.z});
  return s;
}
glm::vec3 SphereCollider::scaledHalfExtents(glm::vec3 absScale) const {
  return glm::vec3(radius * std::max({absScale.x, absScale.y, absScale.z}));
}

KEL_DEFINE_TYPE(CapsuleCollider)
void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& r) {
  r.KEL_FIELD(radius).KEL_FIELD(height).KEL_FIELD(direction);
}

namespace {
// The capsule's own axis and the two across it, as indices of the object's axes.
struct CapsuleAxes {
  int along, across1, across2;
};
CapsuleAxes axesOf(CapsuleDirection d) {
  switch (d) {
    case CapsuleDirection::X: return {0, 1, 2};
    case CapsuleDirection::Z: return {2, 0, 1};
    case CapsuleDirection::Y: break;
  }
  return {1, 0, 2};
}
// Keeps a direction outside the enum on a real axis: -1 becomes X and 7 becomes Z.
int clampedDirection(CapsuleDirection d) { return std::clamp(static_cast<int>(d), 0, 2); }
}  // namespace

physics::Shape CapsuleCollider::bodyShape(glm::vec3 absScale) const {
  const glm::vec3 half = scaledHalfExtents(absScale);
  const CapsuleAxes a = axesOf(static_cast<CapsuleDirection>(clampedDirection(direction)));
  physics::Shape s;
  s.kind = physics::Shape::Kind::Capsule;
  // Both across extents hold the same radius, so either will do.
  s.radius = half[a.across1];
  s.height = half[a.along] * 2.f;
  return s;
}

glm::vec3 CapsuleCollider::scaledHalfExtents(glm::vec3 absScale) const {
  const CapsuleAxes a = axesOf(static_cast<CapsuleDirection>(clampedDirection(direction)));
  const float r = radius * std::max(absScale[a.across1], absScale[a.across2]);
  // The caps set the least length. With radius 0.5, height 2 and a scale of 0.25 along the axis,
  // the half height is 0.5 rather than 0.25, which leaves a ball.
  const float halfHeight = std::max(height * absScale[a.along] * 0.5f, r);
  glm::vec3 half;
  half[a.along] = halfHeight;
  half[a.across1] = r;
  half[a.across2] = r;
  return half;
}

// The world's capsules stand along their local y.
glm::quat CapsuleCollider::axisRotation() const {
  switch (static_cast<CapsuleDirection>(clampedDirection(direction))) {
    // This turn takes +y to +x, and the one for Z takes +y to +z; both must match the along axis
    // in axesOf.
    case CapsuleDirection::X: return glm::angleAxis(glm::radians(-90.f), glm::vec3(0, 0, 1));
    case CapsuleDirection::Z: return glm::angleAxis(glm::radians(90.f), glm::vec3(1, 0, 0));
    case CapsuleDirection::Y: break;
  }
  return glm::quat(1.f, 0.f, 0.f, 0.f);
}

}  // namespace engine
