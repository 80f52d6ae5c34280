#include "envelope.h"

#include <cmath>

namespace sfx {

namespace {

// The level while the gate is held.
double heldLevel(const Envelope& e, double t) {
  if (t < e.attack) return t / e.attack;
  const double sinceAttack = t - e.attack;
  if (e.shape == EnvelopeShape::Exponential) return std::exp(-sinceAttack / e.decay);
  if (sinceAttack < e.decay) return 1.0 - (1.0 - e.sustain) * sinceAttack / e.decay;
  return e.sustain;
}

}  // namespace

double envelopeLevel(const Envelope& envelope, double gate, double t) {
  if (t < 0.0) return 0.0;
  if (t < gate) return heldLevel(envelope, t);
  const double sinceGate = t - gate;
  if (sinceGate >= envelope.release) return 0.0;
  // Release from wherever the gate left the level, so a short gate never jumps up or down.
  return heldLevel(envelope, gate) * (1.0 - sinceGate / envelope.release);
}

}  // namespace sfx
