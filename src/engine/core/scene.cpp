/*
 * Keeps a scene's objects in slots, with each object storing its own slot number so that a release
 * needs no search through them. A release empties the slot and counts a hole; compaction closes
 * the gaps and renumbers what remains. Roots are a second list, of raw pointers to the same
 * objects.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/object.h"

namespace engine {

Scene::~Scene() {
  // Children before parents is not needed: objects hold only raw pointers to each other.
  roots_.clear();
  objects_.clear();
}

Node* Scene::FindPath(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Node* root : roots_) {
    if (root->name != head) continue;
    if (slash == std::string_view::npos) return root;
    // Roots may share a name, so a failed descent moves on to the next match.
    if (Node* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::adopt(std::unique_ptr<Node> object) {
  object->scene_ = this;
  object->sceneSlot_ = objects_.size();
  objects_.push_back(std::move(object));
}

std::unique_ptr<Node> Scene::release(Node* object) {
  const size_t slot = object->sceneSlot_;
  // An object held by another scene fails this test and nothing changes.
  if (slot >= objects_.size() || objects_[slot].get() != object) return nullptr;
  std::unique_ptr<Node> out = std::move(objects_[slot]);
  ++holes_;
  // Only an object without a parent is a root: releasing a whole tree searches the roots once.
  if (!object->parent_) removeRoot(object);
  // With 5 slots, the third release compacts: 3 * 2 > 5.
  if (holes_ * 2 > objects_.size()) compact();
  return out;
}

void Scene::handOver(std::vector<std::unique_ptr<Node>>& to) {
  to.reserve(to.size() + objects_.size() - holes_);
  for (auto& o : objects_)
    if (o) to.push_back(std::move(o));
  // The objects' scene_ and sceneSlot_ are not updated here; adopt sets them.
  objects_.clear();
  holes_ = 0;
  roots_.clear();
}

void Scene::compact() {
  size_t kept = 0;
  for (auto& o : objects_) {
    if (!o) continue;
    o->sceneSlot_ = kept;
    // Before the first hole this is a self-move, which unique_ptr survives.
    objects_[kept++] = std::move(o);
  }
  objects_.resize(kept);
  holes_ = 0;
}

void Scene::addRoot(Node* o) {
  if (std::find(roots_.begin(), roots_.end(), o) == roots_.end()) roots_.push_back(o);
}

void Scene::removeRoot(Node* o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end()); }

}  // namespace engine
