/*
 * Keeps the object tree: parent and child links, path lookup, components, and whether each object
 * is shown. An object's own flag is combined with its parent's state into shownInTree_, and a
 * change runs down the subtree, telling the engine at each object that flips. This happens only
 * while the scene is live; before that, calls just record the links and flags.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

Node::Node(std::string objectName) : name(std::move(objectName)), transform_(*this) {}

Node::~Node() = default;

void Node::SetParent(Node* newParent, bool keepWorld) {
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
  transform_.parentChanged();
  if (parent_) {
    parent_->children_.push_back(this);
    if (parent_->scene_ != scene_) {
      // Ownership follows the parent's scene.
      if (scene_ && parent_->scene_) {
        std::vector<Node*> subtree{this};
        // Walked by index because the list grows during the loop, which would invalidate
        // iterators; it ends when no descendants are left to add.
        for (size_t i = 0; i < subtree.size(); ++i)
          for (Node* c : subtree[i]->children_) subtree.push_back(c);
        for (Node* o : subtree) parent_->scene_->adopt(scene_->release(o));
      }
    }
  } else if (scene_) {
    scene_->addRoot(this);
  }
  // Only position and rotation are put back; scale is not.
  if (keepWorld) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
  }
  if (scene_ && scene_->live()) updateHierarchyActive(parent_ ? parent_->shownInTree_ : true);
}

// Siblings may share a name, so a failed branch moves on to the next: for "Arm/Hand" with two
// children named Arm, the second is searched if the first has no Hand. An empty path gives the
// node itself.
Node* Node::FindChild(std::string_view childPath) const {
  if (childPath.empty()) return const_cast<Node*>(this);
  const size_t slash = childPath.find('/');
  const std::string_view head = childPath.substr(0, slash);
  for (Node* c : children_) {
    if (c->name != head || c->destroyed_) continue;
    if (slash == std::string_view::npos) return c;
    if (Node* found = c->FindChild(childPath.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::string Node::path() const { return parent_ ? parent_->path() + "/" + name : name; }

// -1 when the node has neither a parent nor a scene.
int Node::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots() : std::vector<Node*>{});
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Node::SetShown(bool active) {
  if (shownSelf_ == active) return;
  shownSelf_ = active;
  if (scene_ && scene_->live()) updateHierarchyActive(parent_ ? parent_->shownInTree_ : true);
}

void Node::updateHierarchyActive(bool parentActive) {
  const bool now = parentActive && shownSelf_ && !destroyed_;
  if (now != shownInTree_) {
    shownInTree_ = now;
    Engine::current()->onHierarchyActiveChanged(*this, now);
    if (destroyed_) return;  // a component removed its own object while waking up
  }
  // Copy: a child's life moment may reparent or destroy siblings. Most objects have a few
  // children, copied without a heap allocation (a scene's activation visits every object).
  constexpr size_t kFew = 16;
  if (children_.size() <= kFew) {
    Node* few[kFew];
    const size_t n = children_.size();
    // Children added during the walk are not visited, and those moved away or destroyed meanwhile
    // are skipped.
    std::copy(children_.begin(), children_.end(), few);
    for (size_t i = 0; i < n; ++i)
      if (!few[i]->destroyed_ && few[i]->parent_ == this) few[i]->updateHierarchyActive(shownInTree_);
    return;
  }
  const std::vector<Node*> kids = children_;
  for (Node* c : kids)
    if (!c->destroyed_ && c->parent_ == this) c->updateHierarchyActive(shownInTree_);
}

void Node::setSceneRecursive(Scene* s) {
  scene_ = s;
  for (Node* c : children_) c->setSceneRecursive(s);
}

// In a scene that is not live yet, registration is left to Engine::replaceActive; in a live one, a
// hidden object's component is registered but not woken here.
Component* Node::Add(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  if (scene_ && scene_->live()) {
    Engine::current()->register_(c);
    if (shownInTree_) Engine::current()->callAwakeEnable(*c);
  }
  return c;
}

// Returns the first match in the order added, derived types included, passing over destroyed
// components.
Component* Node::Get(const TypeInfo& type) const {
  for (auto& c : components_)
    if (!c->isDestroyed() && c->type().isA(type)) return c.get();
  return nullptr;
}

}  // namespace engine
