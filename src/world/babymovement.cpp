#include "world/babymovement.h"

#include <glm/geometric.hpp>

namespace game {

KEL_DEFINE_TYPE(babymovement)
void babymovement::Reflect(engine::TypeBuilder<babymovement>& r) {
  r.KEL_FIELD(target).KEL_FIELD(speed).KEL_METHOD(changepos);
  // The toddler walks between the listed points.
  r.KEL_NEEDS(target, {.set = true});
}

void babymovement::OnBegin() {
  agent = Get<engine::PathAgent>();
  if (target.empty()) {
    engine::Log::Error("babymovement on " + node().path() + " has no way-points");
    return;
  }
  currentpos = engine::Random::Range(0, static_cast<int>(target.size()));
  walkTo(currentpos);
}

void babymovement::OnFrame() {
  if (target.empty()) return;
  dist = glm::distance(target[static_cast<size_t>(currentpos)]->transform().position(), transform().position());
  if (dist < kReached && check) {
    check = false;
    changepos();
  }
}

// Needs two way-points at least; with one the walker simply stays on it (drawing a different
// index from a single choice would never end).
void babymovement::changepos() {
  const int n = static_cast<int>(target.size());
  if (n >= 2) {
    int next = currentpos;
    while (next == currentpos) next = engine::Random::Range(0, n);
    currentpos = next;
    walkTo(currentpos);
  }
  check = true;
}

void babymovement::walkTo(int index) {
  if (agent) agent->SetDestination(target[static_cast<size_t>(index)]->transform().position());
}

}  // namespace game
