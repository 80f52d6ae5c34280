/*
 * Joins flat colliders to Physics2DSystem while they are enabled and describes their shapes to it.
 * The shapes stay in the object's local units: shape2D applies neither scale nor rotation, unlike
 * bodyShape on the 3D colliders.
 */
#include "engine/physics/collider2d.h"

#include <glm/common.hpp>

#include "engine/core/engine.h"
#include "engine/physics/physics2d_system.h"

namespace engine {

KEL_DEFINE_TYPE(Collider2D)
void Collider2D::Reflect(TypeBuilder<Collider2D>& r) { r.KEL_FIELD(isTrigger).KEL_FIELD(offset); }

void Collider2D::OnEnabled() { Engine::current()->system<Physics2DSystem>().add(*this); }

void Collider2D::OnDisabled() {
  if (auto* s = Engine::current()->findSystem<Physics2DSystem>()) s->remove(*this);
}

KEL_DEFINE_TYPE(BoxCollider2D)
void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& r) { r.KEL_FIELD(size); }

physics::Shape2D BoxCollider2D::shape2D() const {
  physics::Shape2D s;
  s.kind = physics::Shape2D::Kind::Box;
  // Halves the full size and drops its sign, so a size of (-2, 1) gives half extents (1, 0.5).
  s.halfExtents = glm::abs(size) * 0.5f;
  s.center = offset;
  return s;
}

KEL_DEFINE_TYPE(CircleCollider2D)
void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& r) { r.KEL_FIELD(radius); }

physics::Shape2D CircleCollider2D::shape2D() const {
  physics::Shape2D s;
  s.kind = physics::Shape2D::Kind::Circle;
  s.radius = radius;
  s.center = offset;
  return s;
}

}  // namespace engine
