#pragma once
// Keeps the 3D physics world in step with the scene. Colliders join when they are enabled in an
// active object and leave (silently) when disabled, deactivated or destroyed. Each fixed step,
// after every component's OnStep:
//   1. rigid-body moves requested with MovePosition/MoveRotation are applied to their objects;
//   2. bodies whose description changed (size, scale, trigger flag, rigid body) are rebuilt, and
//      the transforms that moved since the last step (doors, animated props, zones carried by
//      actors, a player turned by game code) are pushed into the world, with layers and materials.
//      Static colliders are looked at only when their object moved since (its world stamp), or
//      after Collider::MarkChanged, so the step costs what moves rather than the whole house;
//   3. the world steps, and dynamic bodies' poses are written back to their objects;
//   4. trigger events go out in the world's order (exits before enters within the step):
//      OnVolumeEnter/Exit(other) on every component of both objects, and of the objects of
//      their rigid bodies when those differ, once each.
// Colliders that ride along with a dynamic body (its trigger volume) are placed from the body's
// written-back pose at the start of the next step, so they trail it by one step (2 cm at a run).
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/system.h"
#include "engine/physics/trigger_delivery.h"
#include "engine/physics/types.h"
#include "engine/physics/world.h"

namespace engine {

class Engine;
class Collider;
class PhysicsBody;

class PhysicsSystem final : public EngineSystem {
 public:
  // After animation within the fixed step, so clips that move props are pushed the same step.
  static constexpr int kOrder = 100;

  explicit PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;
  int order() const override { return kOrder; }
  void onFixedStep() override;
  void onSceneActivated() override;
  void onComponentDestroyed(Component& c) override;

  void add(Collider& c);
  void remove(Collider& c);
  // A rigid body came into the active hierarchy: the colliders below it join it at the next step.
  void bodyJoined(PhysicsBody& rb);
  // One step of `dt` seconds, as described above (onFixedStep calls it with the fixed delta).
  void step(float dt);

  physics::World& world() { return world_; }
  const physics::World& world() const { return world_; }
  Collider* colliderOf(physics::BodyId id) const;
  // The body the world holds for `c` (none while it is not in the world).
  static physics::BodyId bodyOf(const Collider& c);
  std::size_t colliderCount() const { return colliders_.size() - holes_; }

  glm::vec3 velocityOf(const PhysicsBody& rb) const;
  void setVelocityOf(PhysicsBody& rb, glm::vec3 v);

 private:
  // A static body up to date, whose object has not moved since: nothing for a step to do.
  static bool settled(const Collider& c);
  void sync(Collider& c);
  bool rebuild(Collider& c);
  void dropBody(Collider& c);
  void pushState(Collider& c);
  void updateRelation(Collider& c);
  void applyMoves();
  void applyDrag(float dt);
  void updateIgnores();
  // Closes the gaps colliders that left made in the list, keeping its order; every walk of the
  // list starts with it.
  void closeGaps();
  void pullDynamicPoses();
  void deliver(const std::vector<physics::TriggerEvent>& events);
  void reportError(Collider& c, const std::string& what);

  Engine& engine_;
  physics::World world_;
  std::vector<Collider*> colliders_;  // in the order they joined: every walk is deterministic
  std::size_t holes_ = 0;             // entries left empty by colliders that left
  std::vector<Collider*> moving_;     // those the current step looks at, in the same order
  std::map<physics::BodyId, Collider*> byId_;
  bool ignoresDirty_ = false;
  // Kept between steps so that delivering events allocates only while they outgrow them.
  std::vector<physics::TriggerEvent> eventBuffer_;
  TriggerDelivery deliveryBuffer_;
};

}  // namespace engine
