#pragma once
// The 3D physics world: Bullet bodies addressed by integer ids, trigger volumes with enter/exit
// events, layer-filtered ray, sphere and overlap queries. It knows nothing of game objects; the
// engine's physics face maps objects and components onto it.
//
// Rules callers can rely on:
//  - step(dt) advances exactly one step of dt seconds, then recomputes trigger overlaps.
//  - A trigger pair is a trigger overlapping any other enabled body (solid or trigger) where at
//    least one of the two is not Static; static zones touching static floors stay quiet, so a
//    trigger that moves (the player's own volume) should be Kinematic.
//  - remove() and setEnabled(false) drop the body's overlaps without exit events; re-enabling a
//    body still inside a trigger gives a fresh enter on the next step.
//  - A Dynamic trigger falls and moves by velocity but never collides.
//  - Queries never see disabled bodies; by default they skip triggers. A query that starts
//    inside a body does not report that body.
//  - Same calls in the same order give the same results, run to run.
// Unknown ids throw std::out_of_range; malformed input throws std::invalid_argument and changes
// nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/types.h"

namespace engine::physics {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  BodyId add(const BodyDesc& desc);
  // Returns false (and does nothing) for an id that is not, or no longer, in the world.
  bool remove(BodyId id);
  bool contains(BodyId id) const;

  void setEnabled(BodyId id, bool enabled);
  bool enabled(BodyId id) const;

  // Two bodies that belong together (a player's capsule and its own trigger volume) neither
  // collide nor make a trigger pair.
  void setIgnoreCollision(BodyId a, BodyId b, bool ignore = true);

  // Teleport: no velocity is derived from the jump, and queries see the new pose at once.
  void setPose(BodyId id, glm::vec3 position, glm::quat rotation);
  glm::vec3 position(BodyId id) const;
  glm::quat rotation(BodyId id) const;

  // Only dynamic bodies move by velocity; for others the value is ignored and reads back zero.
  void setLinearVelocity(BodyId id, glm::vec3 velocity);
  glm::vec3 linearVelocity(BodyId id) const;

  void setMaterial(BodyId id, const Material& material);
  void setLayer(BodyId id, int layer);
  int layer(BodyId id) const;

  void setGravity(glm::vec3 gravity);  // default (0, -9.81, 0)
  glm::vec3 gravity() const;

  void step(float dt);
  // Files the bodies added since into the broadphase's tree of resting bodies now, as its next
  // passes would (a couple of allocations each): a scene's load pays for it, not its first frames.
  void settleNewBodies();
  // Events since the last call, oldest step first; within a step exits precede enters.
  std::vector<TriggerEvent> takeTriggerEvents();
  // The same, appended to `into`: a caller that keeps the vector allocates nothing per step.
  void takeTriggerEvents(std::vector<TriggerEvent>& into);

  std::optional<Hit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                             bool hitTriggers = false) const;
  // Rays from one origin (at most 8, as a camera's corners), each answered as `raycast` would
  // answer it alone, for the cost of little more than one. `skip` is a body the rays pass through
  // (one whose meeting the caller works out itself).
  static constexpr size_t kMostRaysInAFan = 8;
  void raycastFan(glm::vec3 origin, std::span<const glm::vec3> directions, float maxDistance, std::uint32_t layerMask,
                  std::span<std::optional<Hit>> hits, bool hitTriggers = false, BodyId skip = kNoBody) const;
  std::optional<Hit> sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                std::uint32_t layerMask, bool hitTriggers = false) const;
  // Ids in ascending order.
  std::vector<BodyId> overlapSphere(glm::vec3 centre, float radius, std::uint32_t layerMask,
                                    bool hitTriggers = false) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
