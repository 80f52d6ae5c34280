#pragma once
// What she pushes ahead of her (the shop's cart) has no body of its own: the motor asks here how
// far her step may take it, so it stops at a shelf or a wall, or slides along it, instead of
// passing into it.
#include <glm/vec3.hpp>

#include "engine/engine.h"

namespace game {

// `direction` (flat, at most unit length) with whatever part of it would carry the drawn box of
// `pushed` into a solid within `step` taken out; colliders under `her` do not count. The box is
// swept as a ball as wide as it, so met at a slant its corners may cut a few centimetres in.
glm::vec3 KeepPushedClear(const engine::Node& her, const engine::Node& pushed, glm::vec3 direction, float step);

}  // namespace game
