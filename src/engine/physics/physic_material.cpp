/*
 * Loads and saves a friction material written inline as a scene value, wrapping the field-by-field
 * record codec with null handling and a range check.
 */
#include "engine/physics/physic_material.h"

#include <cmath>

namespace engine {

void PhysicMaterial::ReflectRecord(RecordBuilder<PhysicMaterial>& r) {
  r.field("name", &PhysicMaterial::name)
      .field("dynamicFriction", &PhysicMaterial::dynamicFriction)
      .field("staticFriction", &PhysicMaterial::staticFriction)
      .field("frictionCombine", &PhysicMaterial::frictionCombine);
}

void FieldCodec<std::shared_ptr<PhysicMaterial>>::load(std::shared_ptr<PhysicMaterial>& out, const json& j,
                                                      LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  // A fresh object per load, so two colliders with identical inline text do not share one
  // material.
  auto material = std::make_shared<PhysicMaterial>();
  FieldCodec<PhysicMaterial>::load(*material, j, ctx);
  for (auto [what, value] : {std::pair{"dynamicFriction", material->dynamicFriction},
                             std::pair{"staticFriction", material->staticFriction}}) {
    // NaN compares false with 0, so the sign test alone would let it through; exactly 0 is
    // accepted.
    if (!std::isfinite(value) || value < 0.f)
      throw FieldError{std::string(what) + ": friction must be a number of 0 or more, got " + std::to_string(value)};
  }
  // Assigned last, so a throw above leaves the caller's previous material in place.
  out = std::move(material);
}

json FieldCodec<std::shared_ptr<PhysicMaterial>>::dump(const std::shared_ptr<PhysicMaterial>& v) {
  return v ? FieldCodec<PhysicMaterial>::dump(*v) : json(nullptr);
}

}  // namespace engine
