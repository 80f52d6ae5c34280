#pragma once
// The bottom layer of the character controller: moves the physics body, probes the ground, keeps
// the character off slopes steeper than `slopeLimit`, times jumps and steers in the air. The
// layers above (ThirdPersonAnimator, ThirdPersonController) add the animation parameters and the
// locomotion and rotation control; every step below is virtual so a character may override it.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "world/MovementSpeed.h"

namespace engine {
class Animator;
}

namespace game {

class ThirdPersonMotor : public engine::Component {
  KEL_COMPONENT(ThirdPersonMotor, engine::Component)
 public:
  // --- Settings.
  bool useRootMotion = false;
  bool rotateByWorld = false;
  bool useContinuousSprint = true;
  bool sprintOnlyFree = true;
  LocomotionType locomotionType = LocomotionType::FreeWithStrafe;
  MovementSpeed freeSpeed;
  MovementSpeed strafeSpeed;
  bool jumpWithRigidbodyForce = false;
  bool jumpAndRotate = true;
  float jumpTimer = 0.3f;
  float jumpHeight = 4;
  float airSpeed = 5;
  float airSmooth = 6;
  float extraGravity = -10;
  float limitFallVelocity = -15;
  engine::LayerMask groundLayer = engine::LayerMask::Of({0});
  float groundMinDistance = 0.25f;
  float groundMaxDistance = 0.5f;
  float slopeLimit = 75;

  // --- Found and made by Init.
  engine::Animator* animator = nullptr;
  engine::PhysicsBody* _rigidbody = nullptr;
  engine::CapsuleCollider* _capsuleCollider = nullptr;
  std::shared_ptr<engine::SurfaceMaterial> frictionPhysics;
  std::shared_ptr<engine::SurfaceMaterial> maxFrictionPhysics;
  std::shared_ptr<engine::SurfaceMaterial> slippyPhysics;

  // --- State.
  bool isJumping = false;
  bool isGrounded = false;
  bool isSprinting = false;
  bool stopMove = false;  // forces zero speed (a too-steep slope ahead)
  // What she pushes ahead (the cart's basket), kept out of solids by her steps; none when empty.
  const engine::Node* pushing = nullptr;
  float inputMagnitude = 0;
  float verticalSpeed = 0;
  float horizontalSpeed = 0;
  float moveSpeed = 0;
  float verticalVelocity = 0;
  float colliderRadius = 0;
  float colliderHeight = 0;
  float heightReached = 0;
  float jumpCounter = 0;
  float groundDistance = 0;
  engine::Physics::RayHit groundHit;
  bool lockMovement = false;
  bool lockRotation = false;
  bool isStrafing = false;
  engine::Node* rotateTarget = nullptr;  // faced when turning with the camera
  glm::vec3 input{0};                    // raw movement input: x sideways, z forwards
  glm::vec3 colliderCenter{0};
  glm::vec3 inputSmooth{0};
  glm::vec3 moveDirection{0};

  // Finds the body, the capsule and the animation-state controller and makes the three
  // friction materials. Called by the input component when it starts.
  virtual void Init();

  // --- Overridable steps, in slot order.
  // Every physics step: ground check, slope limit, jump timing, air control.
  virtual void UpdateMotor();
  virtual void SetControllerMoveSpeed(const MovementSpeed& speed);
  virtual void MoveCharacter(glm::vec3 direction);
  virtual void CheckSlopeLimit();
  virtual void RotateToPosition(glm::vec3 position);
  virtual void RotateToDirection(glm::vec3 direction);
  virtual void RotateToDirection(glm::vec3 direction, float rotationSpeed);
  virtual void ControlJumpBehaviour();
  virtual void AirControl();
  // Whether the way ahead is clear enough to carry a jump forwards.
  virtual bool jumpFwdCondition() const;
  virtual void CheckGround();
  virtual void ControlMaterialPhysics();
  virtual void CheckGroundDistance();
  // Degrees between the ground under the character and the horizontal.
  virtual float GroundAngle() const;
  // Degrees the ground rises (positive) or falls along the direction of travel.
  virtual float GroundAngleFromDirection() const;

  // The speed record in use: strafeSpeed while strafing, else freeSpeed.
  const MovementSpeed& currentSpeed() const { return isStrafing ? strafeSpeed : freeSpeed; }

 protected:
  // The body's pose, velocity and material, read and written whether or not a body exists.
  glm::vec3 bodyPosition() const;
  glm::vec3 bodyVelocity() const;
  void setBodyVelocity(glm::vec3 v);
  void setColliderMaterial(const std::shared_ptr<engine::SurfaceMaterial>& m);
  // The capsule's lowest point and its radius, in world units.
  glm::vec3 feet() const;
  float radius() const;
};

}  // namespace game
