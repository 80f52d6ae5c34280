/*
 * Turns a JSON sound recipe into a checked Recipe whose contents are all plain layers. Loading
 * parses the file and hands the document to readRecipe, which reads the top-level fields, then the
 * layers, then the voices, whose notes are expanded into further layers. One Reader is passed
 * through all the read functions; it holds the source name and does the type, range and
 * unknown-field checks. Each function also receives the JSON path of its value, so an error can
 * name the exact field. The first problem throws, so a caller gets a complete recipe or none.
 */
#include "recipe_reader.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "sequencer.h"

namespace sfx {

namespace {

using nlohmann::json;

// Longest sound we agree to render; guards against a typo asking for hours of audio.
constexpr double kMaxSeconds = 600.0;

// At the top level the path is empty and the key stands alone, as in "tempo"; deeper down the two
// are joined, as in "layers[0].envelope" and "decay" giving "layers[0].envelope.decay".
std::string child(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

std::string element(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

// Stream formatting drops trailing zeros, so a limit of 600.0 appears in a message as 600, where
// std::to_string would give 600.000000.
std::string describe(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// An initializer_list only views its elements. The tables below are namespace constants, so their
// elements live as long as the program, and passing a table by value copies just the view.
template <typename Enum>
using Names = std::initializer_list<std::pair<const char*, Enum>>;

// The optional functions report an absent key as an empty result, and the others build on them to
// supply a fallback or to insist on the key. A key that is present with the wrong type is an error
// in every one of them, and that includes null, which does not count as absent.
class Reader {
 public:
  explicit Reader(std::string source) : source_(std::move(source)) {}

  // Being noreturn lets callers dereference an optional right after a failed check, and lets
  // optionalChoice end without a return. An empty path leaves only the source name before the
  // reason.
  [[noreturn]] void fail(const std::string& path, const std::string& why) const {
    throw RecipeError(source_ + ": " + (path.empty() ? "" : path + ": ") + why);
  }

  const std::string& source() const { return source_; }

  void expectObject(const json& value, const std::string& path) const {
    if (!value.is_object()) fail(path, std::string("expected an object, got ") + value.type_name());
  }

  // Catches misspelt keys, which would otherwise be ignored and leave a default in force. A new
  // field must therefore be added to its caller's list as well as read.
  void allowOnly(const json& object, const std::string& path, std::initializer_list<const char*> keys) const {
    // Not a structured binding: C++20 lets a lambda capture one, Clang 14 does not.
    for (const auto& item : object.items()) {
      const std::string& key = item.key();
      const bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
      if (known) continue;
      std::string list;
      for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
      fail(child(path, key), "unknown field (known: " + list + ")");
    }
  }

  std::optional<double> optionalNumber(const json& object, const std::string& path, const char* key, double low,
                                       double high) const {
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    const std::string where = child(path, key);
    if (!it->is_number()) fail(where, std::string("expected a number, got ") + it->type_name());
    const double value = it->get<double>();
    // Both ends of the range are allowed. Written as a negated "inside" test so that a NaN, which
    // fails every comparison, is refused too.
    if (!(value >= low && value <= high))
      fail(where, describe(value) + " is outside " + describe(low) + " to " + describe(high));
    return value;
  }

  // Only a value found in the JSON is checked against the range; the fallback is returned as it
  // is. readLayer relies on this when it passes 0 as the fallback for a "freq_end" whose lowest
  // allowed value is 1.
  double number(const json& object, const std::string& path, const char* key, double fallback, double low,
                double high) const {
    return optionalNumber(object, path, key, low, high).value_or(fallback);
  }

  double requiredNumber(const json& object, const std::string& path, const char* key, double low, double high) const {
    const auto value = optionalNumber(object, path, key, low, high);
    if (!value) fail(child(path, key), "missing (a number from " + describe(low) + " to " + describe(high) + ")");
    return *value;
  }

  std::optional<std::int64_t> optionalInteger(const json& object, const std::string& path, const char* key,
                                              std::int64_t low, std::int64_t high) const {
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    const std::string where = child(path, key);
    // Tests how the number is stored, not its value, so 8000 is accepted but 8000.0, which parses
    // as floating point, is refused.
    if (!it->is_number_integer()) fail(where, std::string("expected a whole number, got ") + it->type_name());
    const auto value = it->get<std::int64_t>();
    if (value < low || value > high)
      fail(where, std::to_string(value) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
    return value;
  }

  bool boolean(const json& object, const std::string& path, const char* key, bool fallback) const {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) fail(child(path, key), std::string("expected true or false, got ") + it->type_name());
    return it->get<bool>();
  }

  // The pointer refers into the caller's JSON object, so it must not be kept longer than that
  // object.
  const json* optionalText(const json& object, const std::string& path, const char* key) const {
    const auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (!it->is_string()) fail(child(path, key), std::string("expected a string, got ") + it->type_name());
    return &*it;
  }

  template <typename Enum>
  std::optional<Enum> optionalChoice(const json& object, const std::string& path, const char* key,
                                     Names<Enum> names) const {
    const json* text = optionalText(object, path, key);
    if (!text) return std::nullopt;
    const auto& value = text->get_ref<const std::string&>();
    // Names are gathered while they are compared, so by the time the loop ends without a match the
    // list holds every valid choice for the message.
    std::string list;
    for (const auto& [name, choice] : names) {
      if (value == name) return choice;
      list += (list.empty() ? "" : ", ") + std::string(name);
    }
    fail(child(path, key), "'" + value + "' is not one of " + list);
  }

 private:
  std::string source_;
};

// The order of entries in these tables is also the order in which an error message lists the
// choices. A new enum value cannot be chosen in a recipe until it has a name here.
const Names<Wave> kWaves = {{"sine", Wave::Sine},         {"square", Wave::Square}, {"saw", Wave::Saw},
                            {"triangle", Wave::Triangle}, {"noise", Wave::Noise},   {"dust", Wave::Dust}};
const Names<Sweep> kSweeps = {{"exp", Sweep::Exponential}, {"linear", Sweep::Linear}};
const Names<FilterType> kFilters = {
    {"lowpass", FilterType::Lowpass}, {"highpass", FilterType::Highpass}, {"bandpass", FilterType::Bandpass}};
const Names<EnvelopeShape> kShapes = {{"adsr", EnvelopeShape::Adsr}, {"exp", EnvelopeShape::Exponential}};

bool isPitched(Wave wave) { return wave != Wave::Noise && wave != Wave::Dust; }

Envelope readEnvelope(const Reader& r, const json& j, const std::string& path) {
  r.expectObject(j, path);
  r.allowOnly(j, path, {"shape", "attack", "decay", "sustain", "release"});
  Envelope e;
  e.shape = r.optionalChoice(j, path, "shape", kShapes).value_or(EnvelopeShape::Adsr);
  // Zero is a valid attack: heldLevel divides by it only while t is below it, which no t from zero
  // up can be.
  e.attack = r.number(j, path, "attack", e.attack, 0.0, kMaxSeconds);
  // An exponential decay is a time constant, so zero would divide; a linear one may be instant.
  const double minDecay = e.shape == EnvelopeShape::Exponential ? 1e-4 : 0.0;
  e.decay = r.number(j, path, "decay", e.decay, minDecay, kMaxSeconds);
  e.sustain = r.number(j, path, "sustain", e.sustain, 0.0, 1.0);
  // heldLevel never looks at the sustain of an exponential envelope, so a value given here would
  // have no effect. The test asks for the key itself because e.sustain holds a default when it is
  // absent.
  if (e.shape == EnvelopeShape::Exponential && j.contains("sustain"))
    r.fail(child(path, "sustain"), "an exp envelope has no sustain level");
  e.release = r.number(j, path, "release", e.release, 0.0, kMaxSeconds);
  return e;
}

FilterSpec readFilter(const Reader& r, const json& j, const std::string& path) {
  r.expectObject(j, path);
  r.allowOnly(j, path, {"type", "freq", "freq_end", "q"});
  FilterSpec f;
  const auto type = r.optionalChoice(j, path, "type", kFilters);
  if (!type) r.fail(child(path, "type"), "missing (lowpass, highpass or bandpass)");
  f.type = *type;
  f.freq = r.requiredNumber(j, path, "freq", 10.0, 20000.0);
  // The fallback is the filter's own starting frequency, not the struct's 1000 Hz. A filter with
  // "freq" 400 and no "freq_end" so stays at 400 for the whole layer.
  f.freqEnd = r.number(j, path, "freq_end", f.freq, 10.0, 20000.0);
  f.q = r.number(j, path, "q", f.q, 0.1, 50.0);
  return f;
}

Modulation readModulation(const Reader& r, const json& j, const std::string& path) {
  r.expectObject(j, path);
  r.allowOnly(j, path, {"rate", "depth"});
  Modulation m;
  // Both fields are required once the object is present. Leaving out the whole object is how a
  // layer goes without modulation, since the default rate and depth are zero.
  m.rate = r.requiredNumber(j, path, "rate", 0.0, 100.0);
  m.depth = r.requiredNumber(j, path, "depth", 0.0, 1.0);
  return m;
}

// A layer of its own (`timed`) or a voice's instrument, which takes its timing from the notes.
Layer readLayer(const Reader& r, const json& j, const std::string& path, bool timed, int sampleRate) {
  r.expectObject(j, path);
  // An instrument that gives "start" or "length" is refused as having an unknown field. "about" is
  // accepted in both cases but not read, which leaves it free for remarks.
  if (timed) {
    r.allowOnly(j, path,
                {"about", "wave", "start", "length", "freq", "freq_end", "sweep", "duty", "density", "seed", "gain",
                 "envelope", "filters", "vibrato", "tremolo"});
  } else {
    r.allowOnly(j, path,
                {"about", "wave", "freq", "freq_end", "sweep", "duty", "density", "seed", "gain", "envelope", "filters",
                 "vibrato", "tremolo"});
  }
  Layer layer;
  const auto wave = r.optionalChoice(j, path, "wave", kWaves);
  if (!wave) r.fail(child(path, "wave"), "missing (sine, square, saw, triangle, noise or dust)");
  layer.wave = *wave;

  if (timed) {
    layer.start = r.number(j, path, "start", 0.0, 0.0, kMaxSeconds);
    layer.length = r.requiredNumber(j, path, "length", 0.0, kMaxSeconds);
  }
  // Half the sample rate is the highest pitch the samples can represent: 11025 Hz at the default
  // rate of 22050.
  const double nyquist = sampleRate / 2.0;
  if (isPitched(layer.wave)) {
    const auto freq = r.optionalNumber(j, path, "freq", 1.0, nyquist);
    if (!freq && timed) r.fail(child(path, "freq"), "missing (Hz, 1 to " + describe(nyquist) + ")");
    // Zero marks an instrument without a pitch of its own. It cannot be confused with a given one,
    // which is at least 1, and readVoice tests for it when a note is an 'x'.
    layer.freq = freq.value_or(0.0);
    layer.freqEnd = r.number(j, path, "freq_end", layer.freq, 1.0, nyquist);
    if (j.contains("freq_end") && !freq) r.fail(child(path, "freq_end"), "needs 'freq' to bend from");
  } else if (j.contains("freq") || j.contains("freq_end")) {
    r.fail(child(path, j.contains("freq") ? "freq" : "freq_end"), "noise and dust have no pitch");
  }
  layer.sweep = r.optionalChoice(j, path, "sweep", kSweeps).value_or(Sweep::Exponential);
  layer.duty = r.number(j, path, "duty", layer.duty, 0.01, 0.99);
  if (layer.wave == Wave::Dust) {
    // The oscillator uses density / sampleRate as the chance of a click at each sample, so capping
    // density at the sample rate keeps that chance at 1 or below.
    layer.density = r.requiredNumber(j, path, "density", 0.1, sampleRate);
  } else if (j.contains("density")) {
    r.fail(child(path, "density"), "only dust has a density");
  }
  // The range is that of a 32-bit unsigned value, so the cast loses nothing. A seed of 0 is
  // allowed because NoiseSource swaps in a constant for it; xorshift would otherwise stay at zero.
  layer.seed = static_cast<std::uint32_t>(r.optionalInteger(j, path, "seed", 0, 0xFFFFFFFFll).value_or(1));
  layer.gain = r.number(j, path, "gain", 1.0, 0.0, 10.0);
  if (const auto it = j.find("envelope"); it != j.end()) layer.envelope = readEnvelope(r, *it, child(path, "envelope"));
  if (const auto it = j.find("filters"); it != j.end()) {
    const std::string where = child(path, "filters");
    if (!it->is_array()) r.fail(where, std::string("expected a list of filters, got ") + it->type_name());
    for (std::size_t i = 0; i < it->size(); ++i) layer.filters.push_back(readFilter(r, (*it)[i], element(where, i)));
  }
  if (const auto it = j.find("vibrato"); it != j.end()) layer.vibrato = readModulation(r, *it, child(path, "vibrato"));
  if (const auto it = j.find("tremolo"); it != j.end()) layer.tremolo = readModulation(r, *it, child(path, "tremolo"));
  // The end includes the release tail: start 300, length 299.99 and release 0.02 end at 600.01 and
  // are refused. Instruments skip this test because they have no timing yet; readRecipe limits
  // their voices by beats.
  if (timed && layer.end() > kMaxSeconds)
    r.fail(path, "ends at " + describe(layer.end()) + " s, past the " + describe(kMaxSeconds) + " s limit");
  return layer;
}

// Notes are one string, or a list of strings (a line per phrase reads better in long tunes).
std::string noteText(const Reader& r, const json& voice, const std::string& path) {
  const std::string where = child(path, "notes");
  const auto it = voice.find("notes");
  if (it == voice.end()) r.fail(where, "missing (a line such as \"C4:1 E4+G4:1 -:2\")");
  if (it->is_string()) return it->get<std::string>();
  if (!it->is_array()) r.fail(where, std::string("expected a string or a list of strings, got ") + it->type_name());
  std::string text;
  for (std::size_t i = 0; i < it->size(); ++i) {
    if (!(*it)[i].is_string()) r.fail(element(where, i), std::string("expected a string, got ") + (*it)[i].type_name());
    // The added space keeps the last note of one string apart from the first note of the next.
    text += (*it)[i].get<std::string>() + " ";
  }
  return text;
}

Voice readVoice(const Reader& r, const json& j, const std::string& path, int sampleRate) {
  r.expectObject(j, path);
  r.allowOnly(j, path, {"about", "instrument", "notes", "repeat", "legato", "gain"});
  Voice voice;
  const auto instrument = j.find("instrument");
  if (instrument == j.end()) r.fail(child(path, "instrument"), "missing (a layer without start and length)");
  voice.instrument = readLayer(r, *instrument, child(path, "instrument"), false, sampleRate);
  // The voice's gain multiplies the instrument's, so 0.5 on each gives 0.25.
  voice.instrument.gain *= r.number(j, path, "gain", 1.0, 0.0, 10.0);
  voice.repeat = static_cast<int>(r.optionalInteger(j, path, "repeat", 1, 1000).value_or(1));
  voice.legato = r.number(j, path, "legato", voice.legato, 0.01, 1.0);

  // parseNotes knows neither the file nor the voice, so its complaint is raised again with both in
  // front.
  try {
    voice.notes = parseNotes(noteText(r, j, path));
  } catch (const std::invalid_argument& e) {
    r.fail(child(path, "notes"), e.what());
  }
  const bool pitched = isPitched(voice.instrument.wave);
  // Checked here because whether a note is playable depends on the instrument: 'x' takes its pitch
  // from the instrument, while named notes bring their own and so need a pitched wave.
  for (const NoteEvent& note : voice.notes) {
    if (note.hit && pitched && voice.instrument.freq == 0.0)
      r.fail(child(path, "notes"), "'x' needs the instrument's own 'freq'");
    if (!note.freqs.empty() && !pitched)
      r.fail(child(path, "notes"), "a noise or dust instrument plays only 'x' and '-'");
    // A note exactly at half the sample rate is refused too, though a layer's own "freq" may reach
    // it.
    for (double freq : note.freqs)
      if (freq >= sampleRate / 2.0)
        r.fail(child(path, "notes"), "a note at " + describe(freq) + " Hz is above what " + std::to_string(sampleRate) +
                                         " samples a second can carry");
  }
  return voice;
}

}  // namespace

Recipe readRecipe(const json& document, const std::string& source) {
  const Reader r(source);
  r.expectObject(document, "");
  r.allowOnly(document, "", {"about", "sample_rate", "gain", "normalize", "loop", "tempo", "layers", "voices"});
  Recipe recipe;
  recipe.source = source;
  // Must be read before the layers and voices, whose pitch and density limits depend on it.
  recipe.sampleRate = static_cast<int>(r.optionalInteger(document, "", "sample_rate", 8000, 96000).value_or(22050));
  recipe.gain = r.number(document, "", "gain", 1.0, 0.0, 10.0);
  // Kept optional because the absence of a peak means something different from any number: the mix
  // is then not scaled to one.
  recipe.normalize = r.optionalNumber(document, "", "normalize", 0.01, 1.0);
  if (recipe.normalize && document.contains("gain")) r.fail("normalize", "give either 'gain' or 'normalize', not both");
  recipe.loop = r.boolean(document, "", "loop", false);

  if (const auto it = document.find("layers"); it != document.end()) {
    if (!it->is_array()) r.fail("layers", std::string("expected a list of layers, got ") + it->type_name());
    for (std::size_t i = 0; i < it->size(); ++i)
      recipe.layers.push_back(readLayer(r, (*it)[i], element("layers", i), true, recipe.sampleRate));
  }

  const auto voices = document.find("voices");
  if (voices != document.end()) {
    if (!voices->is_array() || voices->empty()) r.fail("voices", "expected a non-empty list of voices");
    const double tempo = r.requiredNumber(document, "", "tempo", 20.0, 400.0);
    // Length of the first voice, against which the later voices of a loop are compared. It stays
    // empty until that voice has been read.
    std::optional<double> beats;
    for (std::size_t i = 0; i < voices->size(); ++i) {
      const std::string path = element("voices", i);
      const Voice voice = readVoice(r, (*voices)[i], path, recipe.sampleRate);
      const double voiceLength = voiceBeats(voice);
      // A loop repeats as a whole, so a voice of another length would drift against the rest.
      if (recipe.loop && beats && std::abs(*beats - voiceLength) > 1e-9)
        r.fail(path + ".notes", "lasts " + describe(voiceLength) + " beats but voices[0] lasts " + describe(*beats) +
                                    "; every voice of a loop must be as long");
      // Keeps the first voice's length; later voices leave it unchanged.
      beats = beats.value_or(voiceLength);
      // Beats become seconds through 60 / tempo, so at a tempo of 120 a voice may last up to 1200
      // beats.
      if (voiceLength * 60.0 / tempo > kMaxSeconds)
        r.fail(path + ".notes", "lasts longer than the " + describe(kMaxSeconds) + " s limit");
      const std::vector<Layer> notes = expandVoice(voice, tempo);
      recipe.layers.insert(recipe.layers.end(), notes.begin(), notes.end());
    }
    // The list of voices was checked to be non-empty, so beats has a value here. Sixteen beats at
    // a tempo of 120 make a loop of 8 seconds.
    if (recipe.loop) recipe.loopLength = *beats * 60.0 / tempo;
  } else if (document.contains("tempo")) {
    r.fail("tempo", "a tempo needs 'voices' to apply to");
  }
  if (recipe.loop && !recipe.loopLength) r.fail("loop", "a loop takes its length from 'voices'; there are none");
  // Reached by a recipe with neither key, and also by one whose "layers" is an empty list.
  if (recipe.layers.empty()) r.fail("", "nothing to play: give 'layers' or 'voices'");
  return recipe;
}

// Failures to open or parse are thrown as RecipeError with the path in front, the same form
// readRecipe uses for a bad field. An empty file counts as invalid JSON.
Recipe loadRecipe(const std::filesystem::path& path) {
  const std::string source = path.string();
  std::ifstream file(path, std::ios::binary);
  if (!file) throw RecipeError(source + ": cannot open the file");
  json document;
  try {
    document = json::parse(file);
  } catch (const json::exception& e) {  // a bad token, or a number past a double's range
    throw RecipeError(source + ": not valid JSON: " + e.what());
  }
  return readRecipe(document, source);
}

}  // namespace sfx
