#pragma once
#include "recipe.h"

namespace sfx {

// Second-order filter after the well-known audio EQ cookbook formulas, transposed direct form II.
class Biquad {
 public:
  void tune(FilterType type, double freq, double q, int sampleRate);
  double process(double x);

 private:
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double z1_ = 0.0, z2_ = 0.0;
};

}  // namespace sfx
