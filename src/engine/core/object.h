#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a place in the hierarchy, a transform and
// an ordered list of components. An object is active in the scene when it and all its parents are.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  // Keeps the world pose unless `keepWorld` is false. The child moves to the parent's scene.
  void SetParent(GameObject* parent, bool keepWorld = true);
  // A child by name, or a path of names below this object ("Panel/OK"); inactive ones included.
  GameObject* FindChild(std::string_view path) const;
  // Names from the scene root down to this object, joined by '/'.
  std::string path() const;
  int siblingIndex() const;

  // Activation.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  Component* GetComponent(const TypeInfo& type) const;
  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(GetComponent(T::StaticType()));
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->isDestroyed() && c->type().isA(T::StaticType())) out.push_back(static_cast<T*>(c.get()));
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (T* c = GetComponent<T>()) return c;
    for (GameObject* ch : children_)
      if (T* c = ch->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Scene* scene() const { return scene_; }
  bool isDestroyed() const { return destroyed_; }
  bool CompareTag(std::string_view t) const { return tag == t; }

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneBuilder;
  void updateHierarchyActive(bool parentActive);
  void setSceneRecursive(Scene* s);

  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // false until the object joins a live scene
  bool destroyed_ = false;          // Destroy was called; it goes at the end of the frame
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
