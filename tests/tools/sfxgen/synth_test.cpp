/*
 * Renders small recipes and measures the result, from the envelope and oscillators through
 * filters, mixing and looping to the bytes of a WAV file. Most tests go the whole way: JSON text
 * is read into a recipe, rendered to samples, and probed for its level or strongest frequency. The
 * envelope and the WAV encoder are called directly, because their exact values can be worked out
 * by hand. The recipes go through the real reader, so a change in its rules can fail tests here
 * too.
 */
#include "synth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "audio_probe.h"
#include "envelope.h"
#include "recipe_reader.h"
#include "wav.h"

namespace sfx {
namespace {

// The name given here is the one render errors start with, which the clipping test relies on.
Recipe recipeOf(const std::string& text) { return readRecipe(nlohmann::json::parse(text), "test.json"); }

// One layer of half a second. `extra` goes inside the layer after "freq", so it must start with a
// comma. The gain is fixed and not normalized, since normalizing would undo the level differences
// the filter test measures.
std::string toneRecipe(const std::string& wave, double freq, const std::string& extra = "") {
  return R"({"gain": 0.5, "layers": [{"wave": ")" + wave + R"(", "length": 0.5, "freq": )" + std::to_string(freq) +
         extra + "}]}";
}

TEST(Synth, SameRecipeGivesTheSameSamplesAndTheSeedSelectsTheNoise) {
  // SEED is a placeholder that makes this invalid JSON until withSeed fills it in. The layers
  // cover both random waves as well as a filter sweep and vibrato, which must repeat exactly too.
  const std::string layers = R"({"normalize": 0.8, "layers": [
      {"wave": "noise", "length": 0.2, "seed": SEED, "filters": [{"type": "bandpass", "freq": 900, "freq_end": 3000}]},
      {"wave": "saw", "length": 0.2, "freq": 300, "freq_end": 90, "vibrato": {"rate": 6, "depth": 0.05}},
      {"wave": "dust", "length": 0.2, "density": 50, "seed": SEED}]})";
  const auto withSeed = [&](const std::string& seed) {
    std::string text = layers;
    // Searches from the start after each replacement and ends when none is left, so the seed text
    // must not contain "SEED" itself.
    for (auto at = text.find("SEED"); at != std::string::npos; at = text.find("SEED")) text.replace(at, 4, seed);
    return toPcm16(render(recipeOf(text)));
  };
  EXPECT_EQ(withSeed("5"), withSeed("5"));
  EXPECT_NE(withSeed("5"), withSeed("6"));
}

TEST(Synth, EveryWaveSoundsAtItsFrequency) {
  const std::pair<const char*, double> cases[] = {{"sine", 440}, {"square", 220}, {"saw", 330}, {"triangle", 523}};
  for (const auto& [wave, freq] : cases) {
    const Audio audio = render(recipeOf(toneRecipe(wave, freq)));
    // The span stays clear of the start and end of the half-second tone. Square, saw and triangle
    // waves have overtones, but their fundamental is the strongest part.
    EXPECT_NEAR(probe::dominantFrequency(audio, 0.1, 0.4), freq, 3.0) << wave;
  }
}

TEST(Synth, PitchSweepsReachTheirEndAlongTheirCurve) {
  // Halfway through 200 -> 800 Hz: an exponential sweep is at the geometric mean, a linear one at
  // the arithmetic mean.
  const std::pair<const char*, double> cases[] = {{"exp", 400}, {"linear", 500}};
  // The geometric mean is sqrt(200 * 800) = 400 and the arithmetic mean is (200 + 800) / 2 = 500.
  // The first span is centred on 1 s, half of the 2 s length. The second lies in the 0.5 s release
  // after the sweep has finished, where the pitch must stay at 800 Hz.
  for (const auto& [sweep, middle] : cases) {
    const Audio audio = render(
        recipeOf(R"({"gain": 0.5, "layers": [{"wave": "sine", "length": 2, "freq": 200, "freq_end": 800, "sweep": ")" +
                 std::string(sweep) + R"(", "envelope": {"release": 0.5}}]})"));
    EXPECT_NEAR(probe::dominantFrequency(audio, 0.95, 1.05), middle, 15.0) << sweep;
    EXPECT_NEAR(probe::dominantFrequency(audio, 2.05, 2.45), 800, 5.0) << sweep << ": holds the end pitch";
  }
}

TEST(Envelope, LevelFollowsItsShape) {
  // The numbers are attack, decay, sustain level and release; the times are in seconds.
  const Envelope adsr{EnvelopeShape::Adsr, 0.1, 0.1, 0.5, 0.2};
  const Envelope exp{EnvelopeShape::Exponential, 0.0, 0.1, 1.0, 0.05};
  struct Case {
    const char* what;
    Envelope envelope;
    double gate, t, level;
  };
  // The gate shut at 0.05 s catches the attack at 0.5; 0.1 s later half of the 0.2 s release is
  // over, which leaves 0.25. The exponential one has fallen to 1/e when its gate shuts at 0.1 s,
  // and 0.025 s into its 0.05 s release it is at half of that, with no further decay.
  const Case cases[] = {
      {"halfway up the attack", adsr, 1.0, 0.05, 0.5},
      {"halfway down the decay", adsr, 1.0, 0.15, 0.75},
      {"sustaining", adsr, 1.0, 0.6, 0.5},
      {"halfway through the release", adsr, 1.0, 1.1, 0.25},
      {"silent after the release", adsr, 1.0, 1.25, 0.0},
      {"a gate shut during the attack releases from where it was", adsr, 0.05, 0.15, 0.25},
      {"exp decays by 1/e per time constant", exp, 1.0, 0.1, std::exp(-1.0)},
      {"exp fades out after the gate", exp, 0.1, 0.125, std::exp(-1.0) / 2},
      {"nothing before the start", adsr, 1.0, -0.01, 0.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(envelopeLevel(c.envelope, c.gate, c.t), c.level, 1e-9) << c.what;
}

TEST(Synth, FiltersPassTheirBandAndCutTheRest) {
  struct Case {
    const char* filter;
    double tone;
    bool passes;
  };
  const Case cases[] = {
      {"lowpass", 200, true},   {"lowpass", 5000, false}, {"highpass", 200, false},  {"highpass", 5000, true},
      {"bandpass", 1000, true}, {"bandpass", 200, false}, {"bandpass", 5000, false},
  };
  for (const Case& c : cases) {
    const std::string filter = R"(, "filters": [{"type": ")" + std::string(c.filter) + R"(", "freq": 1000, "q": 2}])";
    // Compared with the same tone unfiltered, so the wave's own level cancels out. The rejected
    // tones lie a factor of five from the 1000 Hz corner, which leaves a wide gap between the two
    // limits.
    const double level = probe::rms(render(recipeOf(toneRecipe("sine", c.tone, filter))));
    const double unfiltered = probe::rms(render(recipeOf(toneRecipe("sine", c.tone))));
    if (c.passes) {
      EXPECT_GT(level, 0.6 * unfiltered) << c.filter << " at " << c.tone << " Hz";
    } else {
      EXPECT_LT(level, 0.2 * unfiltered) << c.filter << " at " << c.tone << " Hz";
    }
  }
}

TEST(Synth, MixIsNormalisedOrRejectedRatherThanClipped) {
  // With a gain of 3 each the layers add up far beyond full scale, so the peak can be 0.9 only if
  // the whole mix is scaled.
  const Audio normalised = render(recipeOf(R"({"normalize": 0.9, "layers": [
      {"wave": "square", "length": 0.1, "freq": 200, "gain": 3}, {"wave": "saw", "length": 0.1, "freq": 300, "gain": 3}]})"));
  EXPECT_NEAR(probe::peak(normalised), 0.9, 1e-12);

  try {
    render(recipeOf(R"({"gain": 2, "layers": [{"wave": "square", "length": 0.1, "freq": 200}]})"));
    // Reached only if render did not throw. FAIL returns from the test and throws nothing itself,
    // so the handler below cannot swallow it.
    FAIL() << "a clipping mix rendered";
  } catch (const RenderError& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("test.json: gain: the mix peaks at"));
  }
}

TEST(Synth, LoopIsExactlyItsSequenceAndTailsWrapToTheStart) {
  // One-second beats; the note on beat 2 rings half a second past the end of the loop.
  const Audio audio = render(recipeOf(R"({"gain": 0.5, "loop": true, "tempo": 60, "voices": [{
      "instrument": {"wave": "sine", "envelope": {"release": 0.5}}, "notes": "-:1 A4:1", "legato": 1}]})"));
  // Two beats of one second. Had the release tail been appended, there would be 2.5 seconds of
  // samples.
  ASSERT_EQ(audio.samples.size(), 2u * audio.sampleRate);
  // Beat 1 is a rest, so sound in its first 0.2 s can come only from the wrapped tail.
  const Audio wrapped{audio.sampleRate, {audio.samples.begin(), audio.samples.begin() + audio.sampleRate / 5}};
  EXPECT_GT(probe::rms(wrapped), 0.1);
  EXPECT_NEAR(probe::dominantFrequency(wrapped, 0.0, 0.2), 440, 10);
}

TEST(Wav, Encodes16BitMonoPcmLittleEndian) {
  // 44 header bytes and 3 * 2 sample bytes. As 16-bit values, -2 is 0xFFFE, stored as FE FF, and
  // 32767 is 0x7FFF, stored as FF 7F.
  const std::vector<std::uint8_t> bytes = encodeWav({0, -2, 32767}, 22050);
  ASSERT_EQ(bytes.size(), 44u + 6u);
  // The top byte is cast before its shift because bytes promote to int, where a set high bit moved
  // up by 24 would not fit.
  const auto u32 = [&](std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
  };
  const auto u16 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  // The RIFF size leaves out the first 8 bytes: 50 - 8 = 42.
  EXPECT_EQ(u32(4), 42u);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 1);  // mono
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u32(28), 44100u);  // bytes per second
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  EXPECT_EQ(u32(40), 6u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 44, bytes.end()),
            (std::vector<std::uint8_t>{0x00, 0x00, 0xFE, 0xFF, 0xFF, 0x7F}));
}

}  // namespace
}  // namespace sfx
