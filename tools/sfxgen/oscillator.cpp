#include "oscillator.h"

#include <cmath>
#include <numbers>

namespace sfx {

namespace {

// PolyBLEP correction: smooths the jump of a saw or square edge over one sample on each side,
// which removes most of the aliasing a naive edge produces at 22 kHz.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

NoiseSource::NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

double NoiseSource::unit() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_ >> 8) / 16777216.0;
}

double NoiseSource::uniform() { return unit() * 2.0 - 1.0; }

Oscillator::Oscillator(const Layer& layer, int sampleRate)
    : wave_(layer.wave),
      duty_(layer.duty),
      clickChance_(layer.density / sampleRate),
      sampleRate_(sampleRate),
      noise_(layer.seed) {}

double Oscillator::next(double freq) {
  const double dt = freq / sampleRate_;
  double value = 0.0;
  switch (wave_) {
    case Wave::Sine: value = std::sin(2.0 * std::numbers::pi * phase_); break;
    case Wave::Triangle: value = 1.0 - 4.0 * std::abs(phase_ - 0.5); break;
    case Wave::Saw: value = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt); break;
    case Wave::Square: {
      value = phase_ < duty_ ? 1.0 : -1.0;
      value += polyBlep(phase_, dt);
      value -= polyBlep(std::fmod(phase_ + 1.0 - duty_, 1.0), dt);
      // Remove the DC a narrow pulse carries, so low duties do not push the mix off centre.
      value -= 2.0 * duty_ - 1.0;
      break;
    }
    case Wave::Noise: return noise_.uniform();
    case Wave::Dust:
      // Sparse random clicks; the amplitude draw happens only on a click so density alone
      // decides the pattern.
      return noise_.unit() < clickChance_ ? noise_.uniform() : 0.0;
  }
  phase_ += dt;
  phase_ -= std::floor(phase_);
  return value;
}

}  // namespace sfx
