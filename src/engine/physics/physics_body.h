#pragma once
// A rigid body makes the colliders of its object and children move as one: by the simulation
// (dynamic) or by their transforms only (kinematic). The player is a dynamic body whose x/z
// velocity game code sets every physics step while gravity keeps y; freezeRotation leaves its
// turning to game code, which sets the transform's rotation.
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

class Collider;
class PhysicsSystem;

class PhysicsBody : public Component {
  KEL_COMPONENT(PhysicsBody, Component)
 public:
  // Mass, gravity and the freeze take effect when the body is (re)built at the next step.
  float mass = 1.f;
  float drag = 0.f;  // linear damping per second; 0 keeps velocity unchanged between steps
  bool usesGravity = true;
  bool kinematic = false;
  bool freezeRotation = false;

  // World velocity of the body; zero for a kinematic one. Setting it before the body exists (or
  // while the collider is off) keeps it for when the body is made.
  glm::vec3 velocity() const;
  void setVelocity(glm::vec3 v);
  glm::vec3 position() const;
  glm::quat rotation() const;
  // Moves the body (and its object) to `p` at the next physics step, as a teleport.
  void MovePosition(glm::vec3 p) { movePosition_ = p; }
  void MoveRotation(glm::quat q) { moveRotation_ = q; }

  // The collider whose body the simulation moves, or null (kinematic, or no collider yet).
  Collider* bodyCollider() const { return primary_; }

  void OnCreate() override;

 private:
  friend class PhysicsSystem;
  Collider* primary_ = nullptr;
  glm::vec3 velocity_{0.f};
  std::optional<glm::vec3> movePosition_;
  std::optional<glm::quat> moveRotation_;
};

}  // namespace engine
