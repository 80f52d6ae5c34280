#pragma once
// Surface friction of a collider. Made in code (std::make_shared<SurfaceMaterial>) and assigned to
// colliders at run time, or written inline in a scene file:
//   "material": { "name": "slippy", "dynamicFriction": 0, "staticFriction": 0, "frictionCombine": "Minimum" }
// Changing a material's values, or a collider's material, takes effect at the next physics step.
#include <memory>
#include <string>

#include "engine/core/field_codec.h"

namespace engine {

// How the frictions of two touching surfaces combine. When the two disagree the later one in this
// list wins (Maximum over Multiply over Minimum over Average).
enum class FrictionMix { Average, Minimum, Multiply, Maximum };

struct SurfaceMaterial {
  std::string name;
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  FrictionMix frictionCombine = FrictionMix::Average;

  SurfaceMaterial() = default;
  SurfaceMaterial(std::string materialName, float dynamic, float statical, FrictionMix combine)
      : name(std::move(materialName)), dynamicFriction(dynamic), staticFriction(statical), frictionCombine(combine) {}

  static void ReflectRecord(RecordBuilder<SurfaceMaterial>& r);
};

}  // namespace engine

KEL_ENUM_NAMES(engine::FrictionMix, {"Average", engine::FrictionMix::Average}, {"Minimum", engine::FrictionMix::Minimum},
               {"Multiply", engine::FrictionMix::Multiply}, {"Maximum", engine::FrictionMix::Maximum})

namespace engine {

// null in a scene file is "no material" (the default friction).
template <>
struct FieldCodec<std::shared_ptr<SurfaceMaterial>> {
  static void load(std::shared_ptr<SurfaceMaterial>& out, const json& j, LoadContext& ctx);
  static json dump(const std::shared_ptr<SurfaceMaterial>& v);
};

}  // namespace engine
