#pragma once
// Turning one direction towards another at a limited rate, as characters turn to face their way.
#include <glm/vec3.hpp>

namespace game {

// `current` turned towards `target` by at most `maxRadians`, its length changed towards the
// target's by at most `maxMagnitudeDelta`. Opposite directions turn about the vertical.
glm::vec3 RotateTowards(glm::vec3 current, glm::vec3 target, float maxRadians, float maxMagnitudeDelta);

}  // namespace game
