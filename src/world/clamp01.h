#pragma once
// A blend weight held to [0, 1]: the follow camera and the locomotion ease towards their targets
// by `rate * dt`, which a long frame would push past 1 (overshooting the target).
#include <algorithm>

namespace game {

inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

}  // namespace game
