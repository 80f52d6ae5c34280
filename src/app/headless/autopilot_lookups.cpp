/*
 * Finds objects by tag through one kept list per tag, built on the first request and reused while
 * a quick check says it still holds. Check, rebuild and pick all happen inside a single look-up,
 * so callers have nothing to refresh.
 */
#include "app/headless/autopilot_lookups.h"

#include <algorithm>

namespace app {

bool PilotLookUps::current(const TagIndex& index) const {
  return index.scene == engine_.activeScene() && index.componentSlots == engine_.components().size() &&
         std::none_of(index.alive.begin(), index.alive.end(), [](const std::weak_ptr<bool>& a) { return a.expired(); });
}

void PilotLookUps::take(TagIndex& index) const {
  index.nodes.clear();
  index.alive.clear();
  index.watchable = true;
  std::vector<engine::Node*> queue = engine_.allRoots();
  for (size_t i = 0; i < queue.size(); ++i) {
    engine::Node* o = queue[i];
    if (o->tag == index.tag) {
      index.nodes.push_back(o);
      if (o->components().empty())
        index.watchable = false;
      else
        index.alive.push_back(o->components().front()->lifeToken());
    }
    // Growing the queue may move its storage, so the walk goes by index, not by iterator.
    queue.insert(queue.end(), o->children().begin(), o->children().end());
  }
  index.scene = engine_.activeScene();
  index.componentSlots = engine_.components().size();
}

engine::Node* PilotLookUps::tagged(const std::string& tag) {
  auto it = std::find_if(tags_.begin(), tags_.end(), [&tag](const TagIndex& t) { return t.tag == tag; });
  if (it == tags_.end()) {
    tags_.push_back({});
    it = tags_.end() - 1;
    it->tag = tag;
    take(*it);
  } else if (!current(*it)) {
    take(*it);
  }
  if (!it->watchable) return engine_.FindTagged(tag);
  // The tag is compared again because the check for a current list does not notice a changed tag.
  for (engine::Node* o : it->nodes)
    if (o->shownInTree() && o->tag == tag) return o;
  return nullptr;
}

}  // namespace app
