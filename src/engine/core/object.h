#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a place in the hierarchy, a transform and
// an ordered list of components. An object is active in the scene when it and all its parents are.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class Node {
 public:
  explicit Node(std::string name = "Node");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  // Scenes make and free objects by the thousand (see block_pool.h).
  static void* operator new(size_t size) { return BlockPool::Take(size); }
  static void operator delete(void* block, size_t size) noexcept { BlockPool::Give(block, size); }

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Hierarchy.
  Node* parent() const { return parent_; }
  const std::vector<Node*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Node* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  // Keeps the world pose unless `keepWorld` is false. The child moves to the parent's scene.
  void SetParent(Node* parent, bool keepWorld = true);
  // A child by name, or a path of names below this object ("Panel/OK"); inactive ones included.
  Node* FindChild(std::string_view path) const;
  // Names from the scene root down to this object, joined by '/'.
  std::string path() const;
  int siblingIndex() const;

  // Activation.
  bool shownSelf() const { return shownSelf_; }
  bool shownInTree() const { return shownInTree_; }
  void SetShown(bool active);

  // Components.
  template <class T, class... Args>
  T* Add(Args&&... args) {
    return static_cast<T*>(Add(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
  }
  Component* Add(std::unique_ptr<Component> component);
  Component* Get(const TypeInfo& type) const;
  template <class T>
  T* Get() const {
    return static_cast<T*>(Get(T::StaticType()));
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->isDestroyed() && c->type().isA(T::StaticType())) out.push_back(static_cast<T*>(c.get()));
    return out;
  }
  template <class T>
  T* GetBelow(bool includeInactive = false) const {
    if (includeInactive || shownInTree_)
      if (T* c = Get<T>()) return c;
    for (Node* ch : children_)
      if (T* c = ch->GetBelow<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  T* GetAbove() const {
    for (const Node* o = this; o; o = o->parent_)
      if (T* c = o->Get<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Scene* scene() const { return scene_; }
  bool isDestroyed() const { return destroyed_; }
  bool HasTag(std::string_view t) const { return tag == t; }

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneBuilder;
  void updateHierarchyActive(bool parentActive);
  void setSceneRecursive(Scene* s);

  Transform transform_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  size_t sceneSlot_ = 0;  // where the scene keeps it (Scene::objects_)
  bool shownSelf_ = true;
  bool shownInTree_ = false;  // false until the object joins a live scene
  bool destroyed_ = false;    // Destroy was called; it goes at the end of the frame
};

template <class T>
T* Component::Get() const {
  return owner_->Get<T>();
}

}  // namespace engine
