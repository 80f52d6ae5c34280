#pragma once
// A scene owns its objects. The engine keeps one active scene plus the set of objects that
// survive scene changes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex = -1;
  // Live scenes (the active one and the persistent set) run life moments; a scene being prepared
  // in the background does not.
  bool live() const { return live_; }

  const std::vector<GameObject*>& roots() const { return roots_; }
  // A root object by name, or a path from the root ("Canvas/Panel/OK"); inactive objects included.
  GameObject* FindPath(std::string_view path) const;
  size_t objectCount() const { return objects_.size(); }

 private:
  friend class Engine;
  friend class GameObject;
  friend class SceneBuilder;
  friend class SceneLoader;
  void adopt(std::unique_ptr<GameObject> object);            // takes ownership, not yet a root
  std::unique_ptr<GameObject> release(GameObject* object);   // gives ownership up
  void addRoot(GameObject* o);
  void removeRoot(GameObject* o);

  std::string name_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

}  // namespace engine
