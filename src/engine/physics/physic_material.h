#pragma once
// Surface friction of a collider. Made in code (std::make_shared<PhysicMaterial>) and assigned to
// colliders at run time, or written inline in a scene file:
//   "material": { "name": "slippy", "dynamicFriction": 0, "staticFriction": 0, "frictionCombine": "Minimum" }
// Changing a material's values, or a collider's material, takes effect at the next physics step.
#include <memory>
#include <string>

#include "engine/core/field_codec.h"

namespace engine {

// How the frictions of two touching surfaces combine. When the two disagree the later one in this
// list wins (Maximum over Multiply over Minimum over Average).
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
  std::string name;
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;

  PhysicMaterial() = default;
  PhysicMaterial(std::string materialName, float dynamic, float statical, PhysicMaterialCombine combine)
      : name(std::move(materialName)), dynamicFriction(dynamic), staticFriction(statical), frictionCombine(combine) {}

  static void ReflectRecord(RecordBuilder<PhysicMaterial>& r);
};

}  // namespace engine

KEL_ENUM_NAMES(engine::PhysicMaterialCombine, {"Average", engine::PhysicMaterialCombine::Average},
               {"Minimum", engine::PhysicMaterialCombine::Minimum},
               {"Multiply", engine::PhysicMaterialCombine::Multiply},
               {"Maximum", engine::PhysicMaterialCombine::Maximum})

namespace engine {

// null in a scene file is "no material" (the default friction).
template <>
struct FieldCodec<std::shared_ptr<PhysicMaterial>> {
  static void load(std::shared_ptr<PhysicMaterial>& out, const json& j, LoadContext& ctx);
  static json dump(const std::shared_ptr<PhysicMaterial>& v);
};

}  // namespace engine
