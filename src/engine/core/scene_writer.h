#pragma once
// Writes scene files and templates in their one layout: keys and values as the file gives them,
// minus every one that a load would set to what it already is. A component keeps only the
// fields whose values differ from a new component's of its type (records in them likewise keep
// only what differs from a new record), an object only the position, rotation, scale, active
// flag, tag and layer it changes. An object made from a template keeps all it says, since the
// template's values, not the type's, are what it changes.
//
// Layout: one key per line; a list of plain values, and a record of plain values that fits in
// 100 characters, on one line. The same content always gives the same text, so diffs of
// generated files show only what changed.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct SceneWriteResult {
  std::string text;   // the file's text, ending in a newline; empty on error
  std::string error;  // names the file label, the object path and the field
};

class SceneWriter {
 public:
  // `doc` is a scene ({"objects": [...]}) or a template ({"object": {...}}); every component type
  // it names must be registered.
  static SceneWriteResult Write(const nlohmann::ordered_json& doc, const std::string& fileLabel);
  // The layout alone, nothing left out.
  static std::string Layout(const nlohmann::ordered_json& doc);
};

}  // namespace engine
