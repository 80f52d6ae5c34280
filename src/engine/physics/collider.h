#pragma once
// Colliders: the shapes objects have in the physics world. A collider is in the world while it is
// enabled in an active object; disabling it, deactivating its object or destroying it takes it out
// at once and silently (no trigger exits: the game relies on a hidden zone never reporting one).
//
// The body a collider makes depends on the rigid body in its parents (attachedBody):
//   none → static;  a kinematic one → kinematic (moved by its transform);  otherwise dynamic
//   (moved by the simulation). A dynamic rigid body drives one body: the first solid collider on
//   its own object, else in its children. Its other colliders follow it as kinematic volumes (a
//   player's own trigger volume) and never touch each other or it.
// The object's scale applies to size and centre; the object's layer is the body's layer.
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/physics/bounds.h"
#include "engine/physics/surface_material.h"
#include "engine/physics/types.h"

namespace engine {

class PhysicsBody;
class PhysicsSystem;

class Collider : public Component {
  KEL_COMPONENT(Collider, Component)
 public:
  bool isTrigger = false;
  glm::vec3 center{0.f};                      // in the object's local axes, scaled with it
  std::shared_ptr<SurfaceMaterial> material;  // null: the default friction

  // The rigid body in this object or its parents that moves this collider, or null.
  PhysicsBody* attachedBody() const;
  // The world box around the shape as the object stands now.
  Bounds bounds() const;
  // Whether the collider has a body in the world right now.
  bool inWorld() const { return body_.id != physics::kNoBody; }
  // A static collider's body follows its object's moves by itself, but not edits made in code to
  // its fields, its material or its object's layer: call this after such an edit so the next
  // physics step brings the body up to date. Colliders of a rigid body are checked every step.
  void MarkChanged() { body_.settled = false; }

  // The shape in the body's own axes, sizes already scaled by `absScale` (the object's scale).
  virtual physics::Shape bodyShape(glm::vec3 absScale) const = 0;
  // Half extents of a box around the shape, in the object's local axes, scaled.
  virtual glm::vec3 scaledHalfExtents(glm::vec3 absScale) const = 0;
  // The turn from the object's axes to the body's (a capsule lying along x or z).
  virtual glm::quat axisRotation() const { return glm::quat(1.f, 0.f, 0.f, 0.f); }

  void OnEnabled() final;
  void OnDisabled() final;

 private:
  friend class PhysicsSystem;
  // What the physics system knows of this collider's body.
  struct BodyState {
    physics::BodyId id = physics::kNoBody;
    physics::BodyKind kind = physics::BodyKind::Static;
    physics::Shape shape;
    bool trigger = false;
    float mass = 0.f;
    bool freezeRotation = false;
    bool usesGravity = true;
    glm::vec3 position{0.f};  // the body's pose as last pushed or pulled
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 relPosition{0.f};  // the body in its rigid body's object frame (dynamic only)
    glm::quat relRotation{1.f, 0.f, 0.f, 0.f};
    physics::Material materialValues;
    const SurfaceMaterial* materialSeen = nullptr;
    int layer = 0;
    PhysicsBody* rigidbody = nullptr;  // as resolved at the last sync
    std::vector<physics::BodyId> ignoring;
    bool failed = false;  // the last build was refused; retried when the description changes
    // A static body up to date with its collider, as of the object's world stamp `stamp`: it is
    // left alone until the object moves or MarkChanged is called.
    bool settled = false;
    unsigned long stamp = 0;
  };
  BodyState body_;
  // Where the physics system lists it (-1: not listed): joining and leaving cost the same in a
  // scene of thousands of colliders as in one of ten.
  long listedAt_ = -1;
};

class BoxCollider : public Collider {
  KEL_COMPONENT(BoxCollider, Collider)
 public:
  glm::vec3 size{1.f};
  physics::Shape bodyShape(glm::vec3 absScale) const override;
  glm::vec3 scaledHalfExtents(glm::vec3 absScale) const override;
};

class SphereCollider : public Collider {
  KEL_COMPONENT(SphereCollider, Collider)
 public:
  float radius = 0.5f;
  physics::Shape bodyShape(glm::vec3 absScale) const override;
  glm::vec3 scaledHalfExtents(glm::vec3 absScale) const override;
};

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
  KEL_COMPONENT(CapsuleCollider, Collider)
 public:
  float radius = 0.5f;
  float height = 2.f;  // end to end, caps included; never less than two radii
  CapsuleDirection direction = CapsuleDirection::Y;
  physics::Shape bodyShape(glm::vec3 absScale) const override;
  glm::vec3 scaledHalfExtents(glm::vec3 absScale) const override;
  glm::quat axisRotation() const override;
};

}  // namespace engine

KEL_ENUM_NAMES(engine::CapsuleDirection, {"X", engine::CapsuleDirection::X}, {"Y", engine::CapsuleDirection::Y},
               {"Z", engine::CapsuleDirection::Z})
