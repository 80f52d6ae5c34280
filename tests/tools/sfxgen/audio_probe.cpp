/*
 * Measures loudness, length and pitch of rendered samples. peak and rms read the whole signal, and
 * audibleSeconds sets its threshold from peak. The two spectral functions cut a tapered span with
 * windowed, then sweep candidate frequencies through powerAt; nothing is kept between calls.
 */
#include "audio_probe.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sfx::probe {

namespace {

std::vector<double> windowed(const Audio& audio, double from, double to) {
  const auto first = static_cast<std::size_t>(std::max(0.0, from) * audio.sampleRate);
  const auto last = std::min(audio.samples.size(), static_cast<std::size_t>(to * audio.sampleRate));
  std::vector<double> span;
  for (std::size_t i = first; i < last; ++i) {
    // Fades the span in from zero and out again so its cut edges do not smear energy across
    // frequencies. With 200 samples the weight is 0 at the first and 1 a hundred samples later.
    const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (i - first) / (last - first));
    span.push_back(audio.samples[i] * w);
  }
  return span;
}

// Power of one frequency (Goertzel).
double powerAt(const std::vector<double>& span, double freq, int rate) {
  const double coeff = 2.0 * std::cos(2.0 * std::numbers::pi * freq / rate);
  double s1 = 0.0, s2 = 0.0;
  for (double x : span) {
    const double s0 = x + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // Not scaled by span length, so powers compare only within one span.
  return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

}  // namespace

double peak(const Audio& audio) {
  double p = 0.0;
  for (double s : audio.samples) p = std::max(p, std::abs(s));
  return p;
}

double rms(const Audio& audio) {
  double sum = 0.0;
  for (double s : audio.samples) sum += s * s;
  return audio.samples.empty() ? 0.0 : std::sqrt(sum / audio.samples.size());
}

double audibleSeconds(const Audio& audio, double fraction) {
  const double threshold = peak(audio) * fraction;
  const auto loud = [&](double s) { return std::abs(s) > threshold; };
  const auto first = std::find_if(audio.samples.begin(), audio.samples.end(), loud);
  const auto last = std::find_if(audio.samples.rbegin(), audio.samples.rend(), loud);
  // If nothing is loud both searches fail, so testing one is enough; silence ends here because the
  // comparison is strict.
  if (first == audio.samples.end()) return 0.0;
  return static_cast<double>(std::distance(first, last.base())) / audio.sampleRate;
}

double dominantFrequency(const Audio& audio, double from, double to, double lowHz, double highHz) {
  const std::vector<double> span = windowed(audio, from, to);
  // Starting below zero lets the first candidate win even in silence, which then reports lowHz.
  double best = lowHz, bestPower = -1.0;
  for (double f = lowHz; f <= highHz; f += 1.0) {
    const double p = powerAt(span, f, audio.sampleRate);
    if (p > bestPower) {
      bestPower = p;
      best = f;
    }
  }
  return best;
}

double spectralCentroid(const Audio& audio, double from, double to) {
  const std::vector<double> span = windowed(audio, from, to);
  double weighted = 0.0, total = 0.0;
  for (double f = 20.0; f <= 10000.0; f += 10.0) {
    const double p = powerAt(span, f, audio.sampleRate);
    weighted += f * p;
    total += p;
  }
  return total > 0.0 ? weighted / total : 0.0;
}

}  // namespace sfx::probe
