#pragma once
// The autopilot's look-ups, kept. It asks for the same few things every frame (the arrow, the
// stick, the player, the camera, any ad on show); walking every object or component for each made
// the pilot cost as much as the frame it plays, so its speed measured itself more than the game.
// Each answer is the one the engine's own find would give.
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace app {

class PilotLookUps {
 public:
  explicit PilotLookUps(engine::Engine& engine) : engine_(engine) {}

  // As Engine::FindComponent<T>: the first live one on a shown object, in the engine's order,
  // from the engine's kept list of the kind.
  template <class T>
  T* first() {
    for (engine::Component* c : engine_.ComponentsOfType(T::StaticType()))
      if (usable(c)) return static_cast<T*>(c);
    return nullptr;
  }
  // As Engine::FindComponents<T>, without the list: `visit` on each, until it returns true.
  template <class T, class Visit>
  bool any(Visit visit) {
    for (engine::Component* c : engine_.ComponentsOfType(T::StaticType()))
      if (usable(c) && visit(static_cast<T*>(c))) return true;
    return false;
  }
  // As Engine::FindTagged.
  engine::Node* tagged(const std::string& tag);

 private:
  static bool usable(const engine::Component* c) { return !c->isDestroyed() && c->node().shownInTree(); }

  // Every object with the tag, shown or not, in the order FindTagged walks them (breadth first
  // from the roots): the first of them shown is its answer. Taken again with another scene, when
  // components joined or left, or when one of them is gone (tags come from the scene files, and
  // play never moves a tagged object); objects without a component cannot be watched for going,
  // so a tag on one is found by walking every time.
  struct TagIndex {
    std::string tag;
    std::vector<engine::Node*> nodes;
    std::vector<std::weak_ptr<bool>> alive;  // a component of each
    const engine::Scene* scene = nullptr;
    size_t componentSlots = 0;
    bool watchable = false;
  };
  bool current(const TagIndex& index) const;
  void take(TagIndex& index) const;

  engine::Engine& engine_;
  std::vector<TagIndex> tags_;
};

}  // namespace app
