// The motor's ground probe, slope limit and friction switching.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "world/ThirdPersonMotor.h"

namespace game {

namespace {

const glm::vec3 kUp{0, 1, 0};
// Far enough to see the floor from a jump's top and to feed "GroundDistance" while falling.
constexpr float kProbeLength = 10;
// What groundDistance reads with nothing below within the probe.
constexpr float kNoGround = kProbeLength;
// Faces steeper than this are walls: the collision slides the character along them.
constexpr float kWallAngle = 85;

float AngleToUp(glm::vec3 normal) {
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(normal), kUp), -1.0f, 1.0f)));
}

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

glm::vec3 ThirdPersonMotor::feet() const {
  const glm::vec3 scale = transform().lossyScale();
  return bodyPosition() + kUp * ((colliderCenter.y - colliderHeight * 0.5f) * std::abs(scale.y));
}

float ThirdPersonMotor::radius() const {
  const glm::vec3 scale = transform().lossyScale();
  return colliderRadius * std::max(std::abs(scale.x), std::abs(scale.z));
}

void ThirdPersonMotor::CheckGroundDistance() {
  if (!_capsuleCollider) {
    groundDistance = 0;  // a character without a capsule stands wherever it is put
    return;
  }
  // A ray from the capsule's middle finds the ground straight below (its normal gives the slope);
  // a slightly thinner sphere from the lower cap's centre catches edges the ray slips past, such as
  // a stair nosing under the heel. Both start inside the capsule, which the casts do not report.
  const float r = radius();
  const glm::vec3 bottom = feet();
  const float halfHeight = colliderHeight * 0.5f * std::abs(transform().lossyScale().y);
  groundDistance = kNoGround;
  groundHit = {};
  engine::Physics::RayHit ray;
  if (engine::Physics::CastRay(bottom + kUp * halfHeight, -kUp, halfHeight + kProbeLength, groundLayer, &ray)) {
    groundHit = ray;
    groundDistance = ray.distance - halfHeight;
  }
  const float sphereRadius = r * 0.9f;
  engine::Physics::RayHit sphere;
  if (r > 0 && engine::Physics::CastSphere(bottom + kUp * r, sphereRadius, -kUp, kProbeLength, groundLayer, &sphere)) {
    const float gap = sphere.distance - (r - sphereRadius);
    if (gap < groundDistance) {
      groundDistance = gap;
      if (!groundHit.collider) groundHit = sphere;
    }
  }
  groundDistance = std::max(0.0f, groundDistance);
}

void ThirdPersonMotor::ControlMaterialPhysics() {
  if (!_capsuleCollider) return;
  const bool moving = glm::length(input) > 0.0f;
  // Standing still the character holds on a slope; walking it glides with little drag; in the air
  // it slides down walls instead of sticking to them.
  if (isGrounded && !moving)
    setColliderMaterial(maxFrictionPhysics);
  else if (isGrounded && !isJumping)
    setColliderMaterial(frictionPhysics);
  else
    setColliderMaterial(slippyPhysics);
}

void ThirdPersonMotor::setColliderMaterial(const std::shared_ptr<engine::SurfaceMaterial>& m) {
  if (_capsuleCollider && _capsuleCollider->material != m) _capsuleCollider->material = m;
}

void ThirdPersonMotor::CheckGround() {
  CheckGroundDistance();
  ControlMaterialPhysics();
  const float dt = engine::Time::deltaTime();
  glm::vec3 v = bodyVelocity();
  if (groundDistance <= groundMinDistance) {
    isGrounded = true;
    // Down a ramp or off a stair edge the body would hop; an extra pull keeps the feet down.
    if (!isJumping && groundDistance > 0.05f) v.y += extraGravity * 2 * dt;
    heightReached = transform().position().y;
  } else if (groundDistance >= groundMaxDistance) {
    isGrounded = false;
    verticalVelocity = v.y;
    if (!isJumping) v.y += extraGravity * dt;
  } else if (!isJumping) {
    // Between the two distances the state holds; the pull brings the feet back to the ground.
    v.y += extraGravity * 2 * dt;
  }
  v.y = std::max(v.y, limitFallVelocity);
  if (_rigidbody && v != bodyVelocity()) setBodyVelocity(v);
}

float ThirdPersonMotor::GroundAngle() const {
  if (!groundHit.collider) return 0;
  return AngleToUp(groundHit.normal);
}

float ThirdPersonMotor::GroundAngleFromDirection() const {
  if (!groundHit.collider) return 0;
  glm::vec3 dir = Flat(moveDirection);
  if (glm::length(dir) < 1e-4f) dir = Flat(transform().forward());
  if (glm::length(dir) < 1e-4f) return 0;
  const glm::vec3 n = glm::normalize(groundHit.normal);
  const float between = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(dir), n), -1.0f, 1.0f)));
  return between - 90;
}

void ThirdPersonMotor::CheckSlopeLimit() {
  // Looks just ahead at the height of the lower cap's centre: a face there steeper than the limit
  // (but not a wall) is a slope the character must not walk up, so she stops in front of it.
  const glm::vec3 dir = Flat(moveDirection);
  if (glm::dot(input, input) < 1e-4f || glm::length(dir) < 1e-4f || !_capsuleCollider) {
    stopMove = false;
    return;
  }
  const float r = radius();
  engine::Physics::RayHit hit;
  if (engine::Physics::CastRay(feet() + kUp * r, glm::normalize(dir), r + 0.3f, groundLayer, &hit)) {
    const float angle = AngleToUp(hit.normal);
    if (angle > slopeLimit && angle < kWallAngle) {
      stopMove = true;
      return;
    }
  }
  stopMove = false;
}

}  // namespace game
