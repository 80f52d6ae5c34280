#pragma once
// What a sound recipe describes once it has been read: a flat list of layers, each one oscillator
// shaped by an envelope and a few filters. Music sequences are expanded into layers while reading,
// so the renderer only ever sees layers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sfx {

enum class Wave { Sine, Square, Saw, Triangle, Noise, Dust };
enum class Sweep { Exponential, Linear };
enum class FilterType { Lowpass, Highpass, Bandpass };
enum class EnvelopeShape { Adsr, Exponential };

// Adsr: linear attack, linear decay to `sustain`, held until the gate ends, linear release.
// Exponential: linear attack, then exp(-t/decay) until the gate ends, then a `release` fade to
// silence (so a cut-off tail never clicks).
struct Envelope {
  EnvelopeShape shape = EnvelopeShape::Adsr;
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 1.0;
  double release = 0.02;
};

// The cutoff (or centre) glides exponentially from `freq` to `freqEnd` over the whole layer.
struct FilterSpec {
  FilterType type = FilterType::Lowpass;
  double freq = 1000.0;
  double freqEnd = 1000.0;
  double q = 0.707;
};

// Sinusoidal modulation: vibrato scales the pitch by 1 +- depth, tremolo dips the level by depth.
struct Modulation {
  double rate = 0.0;
  double depth = 0.0;
};

struct Layer {
  Wave wave = Wave::Sine;
  double start = 0.0;    // seconds from the beginning of the sound
  double length = 0.0;   // gate time in seconds; the release tail follows it
  double freq = 0.0;     // Hz; unused by noise and dust
  double freqEnd = 0.0;  // pitch reached at the end of the gate
  Sweep sweep = Sweep::Exponential;
  double duty = 0.5;     // square only
  double density = 0.0;  // dust only: clicks per second
  std::uint32_t seed = 1;
  double gain = 1.0;
  Envelope envelope;
  std::vector<FilterSpec> filters;  // applied in order
  Modulation vibrato;
  Modulation tremolo;

  double duration() const { return length + envelope.release; }
  double end() const { return start + duration(); }
};

struct Recipe {
  std::string source;  // file name, for messages
  int sampleRate = 22050;
  double gain = 1.0;
  std::optional<double> normalize;  // scale the mix so its peak is exactly this
  // A loop has a fixed length (its sequence length) and tails that run past the end wrap to the
  // start, so the seam is inaudible when the player repeats it.
  bool loop = false;
  std::optional<double> loopLength;
  std::vector<Layer> layers;
};

}  // namespace sfx
