#pragma once
// Flat trigger volumes for screen-space pieces on a board seen by an orthographic camera. A volume
// lies in its object's world x/y, turned by the object's rotation about z and sized by its scale;
// moving a piece is setting its transform (it is read every physics step). In the world while
// enabled in an active object, and taken out silently like the 3D colliders. A pair of touching
// volumes reports OnFlatVolumeEnter/Exit2D when at least one of the two is a trigger.
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/physics/types.h"
#include "engine/physics/world2d.h"

namespace engine {

class Physics2DSystem;

class Collider2D : public Component {
  KEL_COMPONENT(Collider2D, Component)
 public:
  bool isTrigger = false;
  glm::vec2 offset{0.f};  // in the object's local axes, scaled with it

  virtual physics::Shape2D shape2D() const = 0;
  bool inWorld() const { return body_.id != physics::kNoBody; }

  void OnEnabled() final;
  void OnDisabled() final;

 private:
  friend class Physics2DSystem;
  struct BodyState {
    physics::BodyId id = physics::kNoBody;
    physics::Shape2D shape;
    glm::vec2 scale{1.f};
    bool trigger = false;
    glm::vec2 position{0.f};
    float angle = 0.f;
    bool failed = false;
  };
  BodyState body_;
};

class BoxCollider2D : public Collider2D {
  KEL_COMPONENT(BoxCollider2D, Collider2D)
 public:
  glm::vec2 size{1.f};
  physics::Shape2D shape2D() const override;
};

class CircleCollider2D : public Collider2D {
  KEL_COMPONENT(CircleCollider2D, Collider2D)
 public:
  float radius = 0.5f;
  physics::Shape2D shape2D() const override;
};

}  // namespace engine
