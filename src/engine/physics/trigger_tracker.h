#pragma once
// Turns "which pairs overlap after this step" into enter and exit events. Shared by the 3D and
// the flat world so both follow the same rules:
//  - a pair enters once when its overlap begins and exits once when it ends;
//  - forgetting a body (removed or disabled) drops its pairs without an exit, because the game
//    relies on a zone that is hidden while the player stands in it never reporting the exit;
//  - within one step all exits come before all enters, each sorted by (trigger, other), so a
//    player stepping from one zone straight into the next sees "left A" before "entered B".
// It runs every physics step, so it keeps its buffers: once they have grown to the scene's
// number of pairs, a step allocates nothing.

#include <utility>
#include <vector>

#include "engine/physics/types.h"

namespace engine::physics {

class TriggerTracker {
 public:
  using Pair = std::pair<BodyId, BodyId>;  // (trigger, other) in the caller's canonical order

  // `overlapping` holds this step's pairs in any order, repeats allowed. It is taken over: on
  // return it holds stale pairs, a buffer for the caller to clear and fill at the next step.
  void update(std::vector<Pair>& overlapping);
  void forget(BodyId body);
  // Appends the events since the last take to `into`, oldest step first.
  void takeInto(std::vector<TriggerEvent>& into);
  std::vector<TriggerEvent> take();
  // This step's pairs, ascending.
  const std::vector<Pair>& current() const { return current_; }

 private:
  std::vector<Pair> current_;  // sorted, no repeats
  std::vector<TriggerEvent> pending_;
};

}  // namespace engine::physics
