#pragma once
// One band-limited-enough oscillator per layer. Noise comes from our own generator so a recipe
// renders the same bytes on every standard library.
#include <cstdint>

#include "recipe.h"

namespace sfx {

// xorshift32: tiny, fully specified, good enough for audio noise.
class NoiseSource {
 public:
  explicit NoiseSource(std::uint32_t seed);
  double uniform();  // in [-1, 1)
  double unit();     // in [0, 1)

 private:
  std::uint32_t state_;
};

class Oscillator {
 public:
  Oscillator(const Layer& layer, int sampleRate);
  // Returns the current sample and advances by one sample at `freq` Hz.
  double next(double freq);

 private:
  Wave wave_;
  double duty_;
  double clickChance_;
  double sampleRate_;
  double phase_ = 0.0;
  NoiseSource noise_;
};

}  // namespace sfx
