#pragma once
// A field kept as written, for values whose type depends on another field (a parameter's
// default is a number or true/false depending on the parameter's type).
#include "engine/core/field_codec.h"

namespace engine::anim {

struct RawJson {
  json value;  // null when absent
};

}  // namespace engine::anim

template <>
struct engine::FieldCodec<engine::anim::RawJson> {
  static void load(engine::anim::RawJson& out, const engine::json& j, engine::LoadContext&) { out.value = j; }
  static engine::json dump(const engine::anim::RawJson& v) { return v.value; }
};
