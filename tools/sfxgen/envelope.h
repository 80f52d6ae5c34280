#pragma once
#include "recipe.h"

namespace sfx {

// Level (0..1) of an envelope `t` seconds after its layer started, for a gate of `gate` seconds.
// Zero from gate + release on.
double envelopeLevel(const Envelope& envelope, double gate, double t);

}  // namespace sfx
