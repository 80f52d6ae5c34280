/*
 * Works out filter coefficients in tune and runs samples through them in process, which carries
 * z1_ and z2_ between calls, so samples must arrive in order and retuning keeps the running state.
 */
#include "biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {

void Biquad::tune(FilterType type, double freq, double q, int sampleRate) {
  // Keep the centre safely below Nyquist; the formulas fall apart at it.
  const double f = std::clamp(freq, 10.0, 0.45 * sampleRate);
  const double w0 = 2.0 * std::numbers::pi * f / sampleRate;
  const double cosW = std::cos(w0);
  const double alpha = std::sin(w0) / (2.0 * q);
  double b0 = 0.0, b1 = 0.0, b2 = 0.0;
  switch (type) {
    case FilterType::Lowpass:
      b0 = (1.0 - cosW) / 2.0;
      b1 = 1.0 - cosW;
      b2 = b0;
      break;
    case FilterType::Highpass:
      b0 = (1.0 + cosW) / 2.0;
      b1 = -(1.0 + cosW);
      b2 = b0;
      break;
    case FilterType::Bandpass:  // constant 0 dB peak gain
      b0 = alpha;
      b1 = 0.0;
      b2 = -alpha;
      break;
  }
  // For a lowpass at a quarter of the sample rate with q 1, a0 is 1.5 and b0_ becomes 1/3.
  const double a0 = 1.0 + alpha;
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0 * cosW / a0;
  a2_ = (1.0 - alpha) / a0;
}

double Biquad::process(double x) {
  const double y = b0_ * x + z1_;
  // Needs the previous z2_, so it runs before z2_ is replaced.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return y;
}

}  // namespace sfx
