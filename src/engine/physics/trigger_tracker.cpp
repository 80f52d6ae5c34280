/*
 * Compares a step's sorted pairs with those of the step before and queues the differences as
 * events until they are taken.
 */
#include "engine/physics/trigger_tracker.h"

#include <algorithm>

namespace engine::physics {
namespace {

// Calls `each` for every pair of sorted `from` missing from sorted `in`, ascending.
template <typename Each>
void eachMissing(const std::vector<TriggerTracker::Pair>& from, const std::vector<TriggerTracker::Pair>& in, Each each) {
  // `other` only moves forward, so one pass does it: from {(1,2), (1,5)} against {(1,5)}, only
  // (1,2) is reported.
  auto other = in.begin();
  for (const TriggerTracker::Pair& p : from) {
    while (other != in.end() && *other < p) ++other;
    if (other == in.end() || p < *other) each(p);
  }
}

}  // namespace

void TriggerTracker::update(std::vector<Pair>& overlapping) {
  std::sort(overlapping.begin(), overlapping.end());
  // `unique` drops only neighbouring repeats, so the sort has to come first.
  overlapping.erase(std::unique(overlapping.begin(), overlapping.end()), overlapping.end());
  if (overlapping == current_) return;
  eachMissing(current_, overlapping, [this](const Pair& p) { pending_.push_back({p.first, p.second, false}); });
  eachMissing(overlapping, current_, [this](const Pair& p) { pending_.push_back({p.first, p.second, true}); });
  current_.swap(overlapping);
}

void TriggerTracker::forget(BodyId body) {
  // Erasing keeps the rest sorted, as `eachMissing` needs. Events already in `pending_` stay there
  // until taken.
  std::erase_if(current_, [body](const Pair& p) { return p.first == body || p.second == body; });
}

void TriggerTracker::takeInto(std::vector<TriggerEvent>& into) {
  into.insert(into.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

std::vector<TriggerEvent> TriggerTracker::take() {
  std::vector<TriggerEvent> events;
  takeInto(events);
  return events;
}

}  // namespace engine::physics
