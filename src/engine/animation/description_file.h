#pragma once
// Controllers and clips used by several objects live in shared files, "animation/<name>.json"
// under the resource or the asset root, and scene files name them instead of repeating them.
#include <memory>
#include <string>

#include "engine/core/field_codec.h"

namespace engine::anim {

// What compiling a clip or a controller refuses, said where: "<where>: <message>".
[[noreturn]] inline void fail(const std::string& where, const std::string& message) {
  throw FieldError{where + ": " + message};
}
// "<list>: entry <i>", where one entry of a list is at fault.
inline std::string entry(const char* list, size_t i) { return std::string(list) + ": entry " + std::to_string(i); }

struct SharedDescription {
  json doc;
  std::string file;
};

// Throws FieldError when the name is unsafe, the file is missing or it is not valid JSON.
SharedDescription ReadSharedDescription(const std::string& name);

// Builds a controller or a clip from a field's value: the description itself, or the name of a
// shared file holding it. Throws FieldError, naming the shared file when the fault is inside it.
// `Built` keeps what it was built from (`source`, `sharedName`) so a scene can be written back.
template <class Desc, class Built>
std::shared_ptr<Built> LoadDescribed(const json& j, LoadContext& ctx, Built (*compile)(const Desc&)) {
  auto build = [&](const json& doc) {
    Desc desc;
    FieldCodec<Desc>::load(desc, doc, ctx);
    return std::make_shared<Built>(compile(desc));
  };
  if (!j.is_string()) {
    auto built = build(j);
    built->source = j;
    return built;
  }
  SharedDescription shared = ReadSharedDescription(j.get<std::string>());
  try {
    auto built = build(shared.doc);
    built->sharedName = j.get<std::string>();
    return built;
  } catch (FieldError& e) {
    throw FieldError{"in " + shared.file + ": " + e.message};
  }
}

// Descriptions hold no object references; this context is for building them outside a scene.
struct NoReferences final : LoadContext {
  void deferObject(const std::string&, std::function<void(Node*)>) override {}
  void deferComponent(const std::string&, const TypeInfo&, std::function<void(Component*)>) override {}
};

}  // namespace engine::anim
