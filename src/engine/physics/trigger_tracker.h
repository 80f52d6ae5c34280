#pragma once
// Turns "which pairs overlap after this step" into enter and exit events. Shared by the 3D and
// the flat world so both follow the same rules:
//  - a pair enters once when its overlap begins and exits once when it ends;
//  - forgetting a body (removed or disabled) drops its pairs without an exit, because the game
//    relies on a zone that is hidden while the player stands in it never reporting the exit;
//  - within one step all exits come before all enters, each sorted by (trigger, other), so a
//    player stepping from one zone straight into the next sees "left A" before "entered B".

#include <set>
#include <utility>
#include <vector>

#include "engine/physics/types.h"

namespace engine::physics {

class TriggerTracker {
 public:
  using Pair = std::pair<BodyId, BodyId>;  // (trigger, other) in the caller's canonical order

  void update(const std::set<Pair>& overlapping);
  void forget(BodyId body);
  std::vector<TriggerEvent> take();
  const std::set<Pair>& current() const { return current_; }

 private:
  std::set<Pair> current_;
  std::vector<TriggerEvent> pending_;
};

}  // namespace engine::physics
