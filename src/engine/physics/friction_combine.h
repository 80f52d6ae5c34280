#pragma once
// How two touching materials make one friction coefficient. Bullet on its own only multiplies;
// the game's materials ask for averaging, minimum and maximum too.

#include "engine/physics/types.h"

namespace engine::physics {

// The mode with the higher priority (Average < Minimum < Multiply < Maximum) decides.
FrictionCombine dominantCombine(FrictionCombine a, FrictionCombine b);

float combineFriction(float a, float b, FrictionCombine mode);

// Static friction holds contacts that barely slip; dynamic friction brakes sliding ones.
// Bullet has one Coulomb coefficient per contact point, so we pick per point by slip speed.
inline constexpr float kStickingSlipSpeed = 0.25f;  // m/s
float contactFriction(const Material& a, const Material& b, float slipSpeed);

}  // namespace engine::physics
