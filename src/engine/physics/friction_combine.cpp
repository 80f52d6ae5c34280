/*
 * Picks static or dynamic coefficients by slip speed, then merges them under the stronger of the
 * two materials' modes.
 */
#include "engine/physics/friction_combine.h"

#include <algorithm>

namespace engine::physics {

// Compares enumerator values, so reordering the enum changes which mode wins.
FrictionCombine dominantCombine(FrictionCombine a, FrictionCombine b) { return std::max(a, b); }

float combineFriction(float a, float b, FrictionCombine mode) {
  switch (mode) {
    case FrictionCombine::Average: return 0.5f * (a + b);
    case FrictionCombine::Minimum: return std::min(a, b);
    case FrictionCombine::Multiply: return a * b;
    case FrictionCombine::Maximum: return std::max(a, b);
  }
  return 0.5f * (a + b);
}

float contactFriction(const Material& a, const Material& b, float slipSpeed) {
  // A slip of exactly 0.25 already counts as sliding, and both materials switch together.
  const bool sticking = slipSpeed < kStickingSlipSpeed;
  const float fa = sticking ? a.staticFriction : a.dynamicFriction;
  const float fb = sticking ? b.staticFriction : b.dynamicFriction;
  return combineFriction(fa, fb, dominantCombine(a.combine, b.combine));
}

}  // namespace engine::physics
