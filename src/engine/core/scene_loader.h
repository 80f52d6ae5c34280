#pragma once
// Scene files and templates: JSON text, one object tree each.
//
//   { "objects": [
//       { "name": "Canvas", "layer": 5, "active": true,
//         "position": [0, 0, 0], "rotation": [0, 180, 0], "scale": [1, 1, 1],
//         "components": [ { "type": "Text", "text": "00:00" } ],
//         "children": [ ... ] },
//       { "name": "Rating", "template": "RatingManager" } ] }
//
// Keys equal to their defaults are left out. References are paths of object names from a root
// of the same file ("Canvas/Pause/Resume"), or "." and "./Child" from the object that holds the
// reference, optionally ending in ":Type" to pick a component.
// A template file holds one object under "object"; paths inside it start at that object's name.
// Every error names the file, the object path and the field, and fails the whole load.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Scene;
class Node;

struct SceneLoadResult {
  std::unique_ptr<Scene> scene;  // null on error
  std::string error;
};

class SceneLoader {
 public:
  static SceneLoadResult LoadFile(const std::filesystem::path& file, const std::string& sceneName);
  static SceneLoadResult LoadText(const std::string& text, const std::string& fileLabel, const std::string& sceneName);
  // Builds a template's object tree as a new root of `scene` (not yet awake). Null on error.
  static Node* InstantiateTemplate(const std::filesystem::path& file, const std::string& templateName, Scene& scene,
                                   std::string* error);
};

}  // namespace engine
