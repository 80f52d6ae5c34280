/*
 * Renders layers into one shared buffer, scales the sum and converts it to 16-bit. render fixes
 * the buffer size first, because addLayer adds into it and wraps or stops at its end. Oscillator
 * and filters are local to each addLayer call, so layers meet only in the mix. The peak is judged
 * after all layers are summed and the scale is known.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "biquad.h"
#include "envelope.h"
#include "oscillator.h"

namespace sfx {

namespace {

// Filters with a moving cutoff are retuned every few samples; per sample would cost a sin and a
// cos each for no audible gain.
constexpr int kRetuneInterval = 16;

// The exponential sweep covers equal ratios in equal time: from 100 to 400 it is at 200 halfway,
// where the linear one is at 250.
double glide(double from, double to, double progress, Sweep sweep) {
  if (from == to) return from;
  if (sweep == Sweep::Linear) return from + (to - from) * progress;
  return from * std::pow(to / from, progress);
}

double modulation(const Modulation& m, double t) { return std::sin(2.0 * std::numbers::pi * m.rate * t); }

// Needs one filter per spec, in the same order.
void retune(std::vector<Biquad>& filters, const std::vector<FilterSpec>& specs, double progress, int rate) {
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const FilterSpec& s = specs[i];
    filters[i].tune(s.type, glide(s.freq, s.freqEnd, progress, Sweep::Exponential), s.q, rate);
  }
}

// Adds one layer into `mix`. In a loop, samples past the end wrap to the start.
void addLayer(const Layer& layer, int rate, bool wrap, std::vector<double>& mix) {
  const auto first = static_cast<std::size_t>(std::llround(layer.start * rate));
  const auto count = static_cast<std::size_t>(std::llround(layer.duration() * rate));
  Oscillator osc(layer, rate);
  std::vector<Biquad> filters(layer.filters.size());
  // The loop skips retuning at sample 0, so the filters must get their starting cutoff here.
  retune(filters, layer.filters, 0.0, rate);
  const double total = layer.duration();

  for (std::size_t n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) / rate;
    // Pitch glides over the gate and then holds at freqEnd, while filter cutoffs glide over the
    // whole duration. A zero length starts at freqEnd.
    const double gateProgress = layer.length > 0.0 ? std::min(t / layer.length, 1.0) : 1.0;
    if (n % kRetuneInterval == 0 && n != 0) retune(filters, layer.filters, t / total, rate);

    double freq = glide(layer.freq, layer.freqEnd, gateProgress, layer.sweep);
    if (layer.vibrato.depth > 0.0) freq *= 1.0 + layer.vibrato.depth * modulation(layer.vibrato, t);
    double value = osc.next(freq);
    for (Biquad& f : filters) value = f.process(value);

    double level = envelopeLevel(layer.envelope, layer.length, t) * layer.gain;
    // Tremolo only lowers the level: a depth of 0.4 moves it between 0.6 and 1 times its value.
    if (layer.tremolo.depth > 0.0) level *= 1.0 - layer.tremolo.depth * (0.5 + 0.5 * modulation(layer.tremolo, t));

    std::size_t index = first + n;
    if (index >= mix.size()) {
      if (!wrap) break;
      // In a 1000-sample loop, index 1003 lands on 3, so a tail sounds over the loop's start. The
      // modulo also covers layers longer than the loop.
      index %= mix.size();
    }
    mix[index] += value * level;
  }
}

double peakOf(const std::vector<double>& samples) {
  double peak = 0.0;
  for (double s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

}  // namespace

Audio render(const Recipe& recipe) {
  const int rate = recipe.sampleRate;
  double seconds = 0.0;
  if (recipe.loop && recipe.loopLength) {
    seconds = *recipe.loopLength;
  } else {
    for (const Layer& layer : recipe.layers) seconds = std::max(seconds, layer.end());
  }
  Audio audio;
  audio.sampleRate = rate;
  audio.samples.assign(static_cast<std::size_t>(std::llround(seconds * rate)), 0.0);
  if (audio.samples.empty()) throw RenderError(recipe.source + ": the recipe renders no samples");

  for (const Layer& layer : recipe.layers) addLayer(layer, rate, recipe.loop, audio.samples);

  const double rawPeak = peakOf(audio.samples);
  // Also keeps the normalize division below from dividing by zero.
  if (rawPeak == 0.0) throw RenderError(recipe.source + ": the mix is silent");
  const double scale = recipe.normalize ? *recipe.normalize / rawPeak : recipe.gain;
  for (double& s : audio.samples) s *= scale;

  // Scaling is linear, so no second scan is needed: a raw peak of 0.5 with gain 3 gives 1.5 and is
  // refused.
  const double peak = rawPeak * scale;
  if (peak > 1.0) {
    std::ostringstream message;
    message << recipe.source << ": gain: the mix peaks at " << peak
            << " of full scale and would clip; lower 'gain' or set 'normalize'";
    throw RenderError(message.str());
  }
  return audio;
}

std::vector<std::int16_t> toPcm16(const Audio& audio) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(audio.samples.size());
  // Both signs scale by 32767, so -1.0 becomes -32767 and -32768 is never produced.
  for (double s : audio.samples)
    pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0)));
  return pcm;
}

}  // namespace sfx
