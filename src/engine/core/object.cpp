#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  const glm::vec3 worldPos = transform_.position();
  const glm::quat worldRot = transform_.rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else if (scene_) {
    scene_->removeRoot(this);
  }
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
    if (parent_->scene_ != scene_) {
      // Ownership follows the parent's scene.
      if (scene_ && parent_->scene_) {
        std::vector<GameObject*> subtree{this};
        for (size_t i = 0; i < subtree.size(); ++i)
          for (GameObject* c : subtree[i]->children_) subtree.push_back(c);
        for (GameObject* o : subtree) parent_->scene_->adopt(scene_->release(o));
      }
    }
  } else if (scene_) {
    scene_->addRoot(this);
  }
  if (keepWorld) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
  }
  if (scene_ && scene_->live()) updateHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::FindChild(std::string_view childPath) const {
  if (childPath.empty()) return const_cast<GameObject*>(this);
  const size_t slash = childPath.find('/');
  const std::string_view head = childPath.substr(0, slash);
  for (GameObject* c : children_) {
    if (c->name != head || c->destroyed_) continue;
    if (slash == std::string_view::npos) return c;
    if (GameObject* found = c->FindChild(childPath.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name : name; }

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots() : std::vector<GameObject*>{});
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (scene_ && scene_->live()) updateHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::updateHierarchyActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !destroyed_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    Engine::current()->onHierarchyActiveChanged(*this, now);
    if (destroyed_) return;  // a component removed its own object while waking up
  }
  // Copy: a child's life moment may reparent or destroy siblings.
  const std::vector<GameObject*> kids = children_;
  for (GameObject* c : kids)
    if (!c->destroyed_ && c->parent_ == this) c->updateHierarchyActive(activeInHierarchy_);
}

void GameObject::setSceneRecursive(Scene* s) {
  scene_ = s;
  for (GameObject* c : children_) c->setSceneRecursive(s);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  if (scene_ && scene_->live()) {
    Engine::current()->register_(c);
    if (activeInHierarchy_) Engine::current()->callAwakeEnable(*c);
  }
  return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (!c->isDestroyed() && c->type().isA(type)) return c.get();
  return nullptr;
}

}  // namespace engine
