/*
 * Feeds recipes to the reader and checks the messages it refuses them with, and that notes split
 * over several lines read the same as on one. Text parsed in memory goes to readRecipe under a
 * made-up file name, which must come back at the front of the error. Files written to a temporary
 * folder go to loadRecipe, which must put the real path there instead. Both report through
 * RecipeError, so one exception type covers bad JSON, bad fields and files that cannot be opened.
 */
#include "recipe_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace sfx {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Returns the message of the RecipeError, or "(accepted)" when the recipe reads without one. That
// text lacks the "bad.json: " prefix, so a recipe wrongly let through fails the caller's check. A
// parse error from the JSON library is not caught here and fails the test by itself.
std::string errorOf(const std::string& text) {
  try {
    readRecipe(nlohmann::json::parse(text), "bad.json");
  } catch (const RecipeError& e) {
    return e.what();
  }
  return "(accepted)";
}

TEST(RecipeReader, MistakesNameTheFileTheFieldAndTheProblem) {
  // A layer's valid fields without the braces, so a case can append one faulty field and nothing
  // else is wrong with the layer.
  const std::string sine = R"("wave": "sine", "length": 0.1, "freq": 440)";
  // Each recipe is paired with a piece of the message it must give. Indices count from 0, so a
  // fault in the second filter is filters[1]. B9 lies 62 semitones above A4, and 440 * 2^(62/12)
  // is about 15804 Hz, over the 11025 Hz limit. In the uneven loop, C4:1 D4:2 makes 1 + 2 = 3
  // beats against 4.
  const std::pair<std::string, const char*> cases[] = {
      {R"([1, 2])", "bad.json: expected an object, got array"},
      {R"({"layers": [{"length": 0.1}]})", "bad.json: layers[0].wave: missing"},
      {R"({"layers": [{"wave": "sinus", "length": 0.1}]})", "layers[0].wave: 'sinus' is not one of sine, square"},
      {R"({"layers": [{"wave": "sine", "length": 0.1, "frq": 440}]})", "layers[0].frq: unknown field"},
      {R"({"layers": [{"wave": "sine", "length": 0.1, "freq": "440"}]})",
       "layers[0].freq: expected a number, got string"},
      {R"({"layers": [{"wave": "sine", "length": 0.1}]})", "layers[0].freq: missing"},
      {R"({"layers": [{"wave": "sine", "length": -1, "freq": 440}]})", "layers[0].length: -1 is outside 0 to 600"},
      {R"({"layers": [{"wave": "sine", "length": 0.1, "freq": 12000}]})",
       "layers[0].freq: 12000 is outside 1 to 11025"},
      {R"({"layers": [{"wave": "noise", "length": 0.1, "freq": 440}]})",
       "layers[0].freq: noise and dust have no pitch"},
      {R"({"layers": [{"wave": "dust", "length": 0.1}]})", "layers[0].density: missing"},
      {R"({"layers": [{"wave": "sine", "length": 0.1, "freq": 440, "seed": 1.5}]})",
       "layers[0].seed: expected a whole number"},
      {"{\"layers\": [{" + sine + R"(, "envelope": {"shape": "exp", "decay": 0}}]})",
       "layers[0].envelope.decay: 0 is outside"},
      {"{\"layers\": [{" + sine + R"(, "envelope": {"shape": "exp", "sustain": 0.5}}]})",
       "layers[0].envelope.sustain: an exp envelope has no sustain"},
      {"{\"layers\": [{" + sine + R"(, "filters": [{"type": "lowpass", "freq": 500}, {"type": "notch", "freq": 500}]}]})",
       "layers[0].filters[1].type: 'notch' is not one of"},
      {"{\"layers\": [{" + sine + R"(, "vibrato": {"rate": 5}}]})", "layers[0].vibrato.depth: missing"},
      {"{\"gain\": 0.5, \"normalize\": 0.8, \"layers\": [{" + sine + "}]}",
       "normalize: give either 'gain' or 'normalize'"},
      {R"({"gain": 0.5})", "bad.json: nothing to play"},
      {R"({"voices": [{"instrument": {"wave": "sine"}, "notes": "C4:1"}]})", "tempo: missing"},
      {R"({"tempo": 100, "voices": [{"instrument": {"wave": "sine"}, "notes": "C4:1"}, {"instrument": {"wave": "sine"}, "notes": "C4:1 Q4:1"}]})",
       "voices[1].notes: note 'Q4:1'"},
      {R"({"tempo": 100, "voices": [{"instrument": {"wave": "sine"}, "notes": ["C4:1", 2]}]})",
       "voices[0].notes[1]: expected a string"},
      {R"({"tempo": 100, "voices": [{"instrument": {"wave": "sine", "length": 1}, "notes": "C4:1"}]})",
       "voices[0].instrument.length: unknown field"},
      {R"({"tempo": 100, "voices": [{"instrument": {"wave": "sine"}, "notes": "x:1"}]})",
       "voices[0].notes: 'x' needs the instrument's own 'freq'"},
      {R"({"tempo": 100, "voices": [{"instrument": {"wave": "noise"}, "notes": "C4:1"}]})",
       "voices[0].notes: a noise or dust instrument plays only"},
      {R"({"tempo": 100, "voices": [{"instrument": {"wave": "sine"}, "notes": "B9:1"}]})",
       "voices[0].notes: a note at 15804"},
      {R"({"loop": true, "tempo": 100, "voices": [{"instrument": {"wave": "sine"}, "notes": "C4:4"}, {"instrument": {"wave": "sine"}, "notes": "C4:1 D4:2"}]})",
       "voices[1].notes: lasts 3 beats but voices[0] lasts 4"},
      {"{\"loop\": true, \"layers\": [{" + sine + "}]}", "loop: a loop takes its length from 'voices'"},
  };
  for (const auto& [recipe, message] : cases) {
    // The prefix and the fragment are checked apart because most fragments leave the file name
    // out.
    const std::string error = errorOf(recipe);
    EXPECT_THAT(error, StartsWith("bad.json: ")) << recipe;
    EXPECT_THAT(error, HasSubstr(message)) << recipe;
  }
}

TEST(RecipeReader, NotesMayBeSplitIntoLines) {
  // `notes` is raw JSON, with its own quotes or brackets, so the same lambda takes a single string
  // or an array of strings.
  const auto read = [](const std::string& notes) {
    return readRecipe(
        nlohmann::json::parse(R"({"tempo": 120, "voices": [{"instrument": {"wave": "sine"}, "notes": )" + notes + "}]}"),
        "song.json");
  };
  const Recipe oneLine = read(R"("C4:1 E4:1 | G4:2")");
  const Recipe twoLines = read(R"(["C4:1 E4:1 |", "G4:2"])");
  // Three notes give three layers, so the bar line adds none. The assertion also stops the test
  // before the loop indexes a shorter list.
  ASSERT_EQ(twoLines.layers.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // At tempo 120 a beat is 60 / 120 = 0.5 s, so G4 starts at 1.0 s. If the second string began
    // again from zero, its start would differ here.
    EXPECT_DOUBLE_EQ(twoLines.layers[i].start, oneLine.layers[i].start);
    EXPECT_DOUBLE_EQ(twoLines.layers[i].freq, oneLine.layers[i].freq);
  }
}

TEST(RecipeReader, FileProblemsNameThePath) {
  // The spaces in the folder and file names must come through in the messages unchanged.
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "sfx recipe reader";
  std::filesystem::create_directories(folder);
  const std::filesystem::path broken = folder / "half written.json";
  std::ofstream(broken) << R"({"layers": [{"wave": "sine",)";
  EXPECT_THAT([&] { loadRecipe(broken); },
              testing::ThrowsMessage<RecipeError>(StartsWith(broken.string() + ": not valid JSON")));
  // 1e400 is well-formed JSON but too large for a double. The parser throws a different exception
  // for that than for broken syntax, and the loader must turn both into the same RecipeError.
  const std::filesystem::path overflowing = folder / "overflowing.json";
  std::ofstream(overflowing) << R"({"layers": [{"wave": "sine", "length": 1e400, "freq": 440}]})";
  EXPECT_THAT([&] { loadRecipe(overflowing); },
              testing::ThrowsMessage<RecipeError>(StartsWith(overflowing.string() + ": not valid JSON")));
  EXPECT_THAT([&] { loadRecipe(folder / "missing.json"); },
              testing::ThrowsMessage<RecipeError>(HasSubstr("missing.json: cannot open the file")));

  // This file parses, so the error comes from the field checks, and it must carry the full path
  // just as the parse errors do.
  const std::filesystem::path typo = folder / "typo.json";
  std::ofstream(typo) << R"({"layers": [{"wave": "sine", "length": 0.1, "freq": 440, "envelope": {"atack": 0.1}}]})";
  EXPECT_THAT([&] { loadRecipe(typo); }, testing::ThrowsMessage<RecipeError>(
                                             StartsWith(typo.string() + ": layers[0].envelope.atack: unknown field")));
}

}  // namespace
}  // namespace sfx
