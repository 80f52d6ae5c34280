#include "world/Arrow.h"

#include <glm/geometric.hpp>

namespace game {

KEL_DEFINE_TYPE(Arrow)
void Arrow::Reflect(engine::TypeBuilder<Arrow>& r) { r.KEL_FIELD(Target).KEL_FIELD(pos); }

void Arrow::OnBegin() { Agent = Get<engine::PathAgent>(); }

void Arrow::OnFrame() {
  if (Agent && Target) {
    // A new destination every frame, so the route follows a target that moves.
    Agent->SetDestination(Target->transform().position());
    // Face the next corner level with the arrow: it floats at head height while the route lies on
    // the floor, and a tilted arrow reads as "down" rather than "that way".
    glm::vec3 corner = Agent->steeringTarget();
    const glm::vec3 here = transform().position();
    corner.y = here.y;
    if (glm::distance(corner, here) > 1e-4f) transform().LookAt(corner);
  }
  if (pos) {
    const glm::vec3 here = transform().position();
    const glm::vec3 anchor = pos->transform().position();
    const glm::vec3 gap = anchor - here;
    const float length = glm::length(gap);
    if (length >= 1e-5f)
      transform().setPosition(length <= kCatchUpPerFrame ? anchor : here + gap / length * kCatchUpPerFrame);
  }
}

}  // namespace game
