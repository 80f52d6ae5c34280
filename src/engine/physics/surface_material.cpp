/*
 * Loads and dumps shared surface materials as JSON, with null standing for no material both ways.
 */
#include "engine/physics/surface_material.h"

#include <cmath>

namespace engine {

void SurfaceMaterial::ReflectRecord(RecordBuilder<SurfaceMaterial>& r) {
  r.KEL_FIELD(name).KEL_FIELD(dynamicFriction).KEL_FIELD(staticFriction).KEL_FIELD(frictionCombine);
}

void FieldCodec<std::shared_ptr<SurfaceMaterial>>::load(std::shared_ptr<SurfaceMaterial>& out, const json& j,
                                                        LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  // A fresh object is filled and checked before `out` changes, so a throw leaves the old material
  // in place.
  auto material = std::make_shared<SurfaceMaterial>();
  FieldCodec<SurfaceMaterial>::load(*material, j, ctx);
  for (auto [what, value] : {std::pair{"dynamicFriction", material->dynamicFriction},
                             std::pair{"staticFriction", material->staticFriction}}) {
    // NaN < 0 is false, so the sign test alone would let NaN through.
    if (!std::isfinite(value) || value < 0.f)
      throw FieldError{std::string(what) + ": friction must be a number of 0 or more, got " + std::to_string(value)};
  }
  out = std::move(material);
}

json FieldCodec<std::shared_ptr<SurfaceMaterial>>::dump(const std::shared_ptr<SurfaceMaterial>& v) {
  // Written by value: two colliders sharing one material load as two separate ones.
  return v ? FieldCodec<SurfaceMaterial>::dump(*v) : json(nullptr);
}

}  // namespace engine
