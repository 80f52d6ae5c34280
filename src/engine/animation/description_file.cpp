#include "engine/animation/description_file.h"

#include <fstream>
#include <sstream>

#include "engine/core/resources.h"

namespace engine::anim {

SharedDescription ReadSharedDescription(const std::string& name) {
  if (name.empty()) throw FieldError{"expected a description or the name of a shared animation file, got \"\""};
  // Resources::Find refuses names that climb out of the roots.
  auto file = Resources::Find("animation/" + name, {".json"});
  if (!file) throw FieldError{"no shared animation file \"" + name + "\" (animation/" + name + ".json)"};
  std::ifstream in(*file, std::ios::binary);
  if (!in) throw FieldError{file->string() + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return {json::parse(text.str()), file->string()};
  } catch (const json::exception& e) {  // a bad token, or a number past a double's range
    throw FieldError{file->string() + ": not valid JSON: " + e.what()};
  }
}

}  // namespace engine::anim
