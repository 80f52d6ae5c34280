#include "engine/physics/trigger_tracker.h"

#include <algorithm>
#include <iterator>

namespace engine::physics {

void TriggerTracker::update(const std::set<Pair>& overlapping) {
  std::vector<Pair> ended;
  std::vector<Pair> began;
  std::set_difference(current_.begin(), current_.end(), overlapping.begin(), overlapping.end(),
                      std::back_inserter(ended));
  std::set_difference(overlapping.begin(), overlapping.end(), current_.begin(), current_.end(),
                      std::back_inserter(began));
  for (const Pair& p : ended) pending_.push_back({p.first, p.second, false});
  for (const Pair& p : began) pending_.push_back({p.first, p.second, true});
  current_ = overlapping;
}

void TriggerTracker::forget(BodyId body) {
  std::erase_if(current_, [body](const Pair& p) { return p.first == body || p.second == body; });
}

std::vector<TriggerEvent> TriggerTracker::take() { return std::exchange(pending_, {}); }

}  // namespace engine::physics
