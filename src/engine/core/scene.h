#pragma once
// A scene owns its objects. The engine keeps one active scene plus the set of objects that
// survive scene changes.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex = -1;
  // The file the scene was read from; empty for a scene made from text.
  std::filesystem::path sourceFile;
  // Live scenes (the active one and the persistent set) run life moments; a scene being prepared
  // in the background does not.
  bool live() const { return live_; }

  const std::vector<Node*>& roots() const { return roots_; }
  // A root object by name, or a path from the root ("Canvas/Panel/OK"); inactive objects included.
  Node* FindPath(std::string_view path) const;
  size_t objectCount() const { return objects_.size() - holes_; }

 private:
  friend class Engine;
  friend class Node;
  friend class SceneBuilder;
  friend class SceneLoader;
  void adopt(std::unique_ptr<Node> object);     // takes ownership, not yet a root
  std::unique_ptr<Node> release(Node* object);  // gives ownership up
  void addRoot(Node* o);
  void removeRoot(Node* o);
  void compact();
  // Gives up every object it holds, in the order they were adopted, and its roots.
  void handOver(std::vector<std::unique_ptr<Node>>& to);

  std::string name_;
  bool live_ = false;
  // In the order they were adopted. A released object leaves a hole (so that releasing every
  // object of a scene costs no more than the objects), closed up once holes are half of it.
  std::vector<std::unique_ptr<Node>> objects_;
  size_t holes_ = 0;
  std::vector<Node*> roots_;
};

}  // namespace engine
