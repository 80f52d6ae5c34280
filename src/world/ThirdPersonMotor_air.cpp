// The motor's jump timing and steering in the air.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "world/ThirdPersonMotor.h"
#include "world/clamp01.h"

namespace game {

void ThirdPersonMotor::ControlJumpBehaviour() {
  if (!isJumping) return;
  jumpCounter -= engine::Time::deltaTime();
  if (jumpCounter <= 0) {
    jumpCounter = 0;
    isJumping = false;
    return;
  }
  // For as long as the jump lasts the body rises at jumpHeight; gravity takes over after.
  glm::vec3 v = bodyVelocity();
  v.y = jumpHeight;
  setBodyVelocity(v);
}

bool ThirdPersonMotor::jumpFwdCondition() const {
  if (!_capsuleCollider) return true;
  const float r = radius();
  const glm::vec3 forward{transform().forward().x, 0, transform().forward().z};
  if (glm::length(forward) < 1e-4f) return true;
  const glm::vec3 middle = feet() + glm::vec3(0, colliderHeight * 0.5f, 0);
  engine::Physics::RayHit hit;
  return !engine::Physics::CastSphere(middle, r * 0.5f, glm::normalize(forward), r + 0.3f, groundLayer, &hit);
}

void ThirdPersonMotor::AirControl() {
  if (isGrounded && !isJumping) return;
  const float dt = engine::Time::deltaTime();
  const float y = transform().position().y;
  if (y > heightReached) heightReached = y;
  inputSmooth = glm::mix(inputSmooth, input, Clamp01(airSmooth * dt));
  glm::vec3 v = bodyVelocity();
  if (jumpWithRigidbodyForce && !isGrounded) {
    setBodyVelocity(v + moveDirection * airSpeed * dt);
    return;
  }
  glm::vec3 direction{std::clamp(moveDirection.x, -1.0f, 1.0f), 0, std::clamp(moveDirection.z, -1.0f, 1.0f)};
  if (glm::length(direction) > 1) direction = glm::normalize(direction);
  // Against a wall a push forwards would pin the character to it in mid-air.
  if (!jumpFwdCondition()) direction = glm::vec3(0);
  const glm::vec3 wanted{direction.x * airSpeed, v.y, direction.z * airSpeed};
  setBodyVelocity(glm::mix(v, wanted, Clamp01(airSmooth * dt)));
}

}  // namespace game
