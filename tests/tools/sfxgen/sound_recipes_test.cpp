// The game's own recipes: every sound the game asks for exists, renders cleanly, and sounds like
// what it is called.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "audio_probe.h"
#include "recipe_reader.h"
#include "synth.h"

namespace sfx {
namespace {

namespace fs = std::filesystem;

const fs::path kRecipes = KEL_SOUND_RECIPE_DIR;

// Collects file names without their extension, from this folder only and not its subfolders. Files
// other than .json are skipped, and a folder that does not exist throws.
std::set<std::string> recipeNames(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(kRecipes / folder))
    if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
  return names;
}

// Renders a recipe on first use and keeps it for the rest of the process, since many tests measure
// the same sound. The returned reference stays valid because a std::map does not move its entries
// when others are added. If loading or rendering throws, nothing is cached and the calling test
// fails.
const Audio& sound(const std::string& folder, const std::string& name) {
  static std::map<std::string, Audio> cache;
  const std::string key = folder + "/" + name;
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, render(loadRecipe(kRecipes / folder / (name + ".json")))).first;
  return it->second;
}

const Audio& effect(const std::string& name) { return sound("sfx", name); }

TEST(SoundRecipes, EverySoundTheGamePlaysHasARecipeUnderItsExactName) {
  // The sets must be equal, so a recipe added to the folder without a name here fails as well as a
  // missing one. Case and spaces count: "Kitchen" is not "kitchen".
  const std::set<std::string> expected = {"click_2", "click",   "wrong",     "win sound", "pickup", "kids",
                                          "product", "Kitchen", "door open", "typing",    "yawn"};
  EXPECT_EQ(recipeNames("sfx"), expected);
  EXPECT_GE(recipeNames("music").size(), 2u);
}

// The parameter is "folder/name", as allRecipes builds it.
class EveryRecipe : public testing::TestWithParam<std::string> {};

TEST_P(EveryRecipe, RendersAudibleUnclippedAudioOfASensibleLength) {
  // Splits at the first slash: "sfx/door open" gives "sfx" and, from position 3 + 1, "door open".
  const std::string folder = GetParam().substr(0, GetParam().find('/'));
  const Audio& audio = sound(folder, GetParam().substr(folder.size() + 1));
  const bool music = folder == "music";
  EXPECT_GE(audio.seconds(), music ? 20.0 : 0.05);
  EXPECT_LE(audio.seconds(), music ? 40.0 : 2.5);
  EXPECT_LE(probe::peak(audio), 0.95) << "no headroom";
  EXPECT_GE(probe::peak(audio), 0.3) << "too quiet";
  EXPECT_GE(probe::rms(audio), 0.03) << "mostly silence";
  // Checked again after conversion, because the file holds the 16-bit values. A sample at either
  // end of the scale counts as clipped.
  const auto pcm = toPcm16(audio);
  EXPECT_EQ(std::count_if(pcm.begin(), pcm.end(), [](std::int16_t s) { return s == 32767 || s == -32767; }), 0);
}

class EveryTrack : public testing::TestWithParam<std::string> {};

TEST_P(EveryTrack, LoopsWithoutAClickAtTheSeam) {
  const Audio& audio = sound("music", GetParam());
  // The rendered audio does not tell whether it was made as a loop, so the recipe is read again
  // for its flag.
  ASSERT_TRUE(loadRecipe(kRecipes / "music" / (GetParam() + ".json")).loop);
  // The jump from the last sample back to the first must be no bigger than the steps the
  // music takes anyway.
  std::vector<double> steps;
  for (std::size_t i = 1; i < audio.samples.size(); ++i)
    steps.push_back(std::abs(audio.samples[i] - audio.samples[i - 1]));
  // Takes the step that 99.9% of the others do not exceed. Of 600,000 steps it is the one at index
  // 599,400. Using the largest step instead would let a single sharp attack in the music excuse a
  // click at the seam. nth_element puts only this position in its sorted place, so the line below
  // must use the same index.
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
  EXPECT_LE(std::abs(audio.samples.front() - audio.samples.back()), steps[steps.size() * 999 / 1000]);
}

std::vector<std::string> allRecipes() {
  std::vector<std::string> all;
  for (const char* folder : {"sfx", "music"})
    for (const std::string& name : recipeNames(folder)) all.push_back(std::string(folder) + "/" + name);
  return all;
}

// GoogleTest accepts only letters, digits and underscores in these names: "sfx/door open" becomes
// "sfx_door_open". Names must stay unique after that, so two recipes may not differ in punctuation
// alone. The cast is needed because isalnum is undefined for negative char values.
std::string testName(const testing::TestParamInfo<std::string>& instance) {
  std::string name = instance.param;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

// The folders are listed when the tests are registered, so a new recipe file gets its own test
// without a change here.
INSTANTIATE_TEST_SUITE_P(Sounds, EveryRecipe, testing::ValuesIn(allRecipes()), testName);
INSTANTIATE_TEST_SUITE_P(Music, EveryTrack, testing::ValuesIn(recipeNames("music")), testName);

TEST(SoundCharacter, ClicksAndTypingAreShortTicks) {
  for (const char* name : {"click_2", "click", "typing"}) EXPECT_LT(probe::audibleSeconds(effect(name)), 0.05) << name;
  // A new letter is typed every 0.1 s and cuts the previous tick off.
  EXPECT_LT(effect("typing").seconds(), 0.1);
}

TEST(SoundCharacter, KeypadClickIsSofterThanTheMenuClick) {
  // A lower centroid means a duller sound. Only the first 20 ms are compared, where the tick is,
  // and the keypad's must be at least a fifth lower.
  EXPECT_LT(probe::spectralCentroid(effect("click"), 0.0, 0.02),
            0.8 * probe::spectralCentroid(effect("click_2"), 0.0, 0.02));
  EXPECT_LT(probe::peak(effect("click")), probe::peak(effect("click_2")));
}

TEST(SoundCharacter, WrongIsALowBuzz) {
  const Audio& wrong = effect("wrong");
  EXPECT_LT(probe::dominantFrequency(wrong, 0.0, wrong.seconds()), 200.0);
  EXPECT_GE(probe::audibleSeconds(wrong), 0.3);
}

TEST(SoundCharacter, FanfareClimbsAtLeastAnOctave) {
  const Audio& win = effect("win sound");
  // The opening 0.18 s is set against the span from 1.3 to 1.9 s. An octave is a doubling, so a
  // start at 500 Hz needs an end of 1000 Hz or more.
  const double first = probe::dominantFrequency(win, 0.0, 0.18);
  const double last = probe::dominantFrequency(win, 1.3, 1.9);
  EXPECT_GE(last, 2.0 * first);
  EXPECT_GE(win.seconds(), 1.0);
}

TEST(SoundCharacter, PickupPopsUpwards) {
  const Audio& pickup = effect("pickup");
  // The pitch at 50 to 80 ms must be over one and a half times that of the first 30 ms: from 400
  // Hz, above 600 Hz.
  EXPECT_LT(1.5 * probe::dominantFrequency(pickup, 0.0, 0.03), probe::dominantFrequency(pickup, 0.05, 0.08));
}

TEST(SoundCharacter, YawnSinksInPitchAndVowel) {
  const Audio& yawn = effect("yawn");
  // The late spans are counted back from the end, so they follow the yawn if its length changes.
  // At the 1.0 s minimum the late pitch span starts at 0.4 s, just where the early one stops.
  const double end = yawn.seconds();
  EXPECT_GT(probe::dominantFrequency(yawn, 0.1, 0.4, 100, 400),
            1.4 * probe::dominantFrequency(yawn, end - 0.6, end - 0.3, 100, 400));
  EXPECT_GT(probe::spectralCentroid(yawn, 0.1, 0.5), 1.3 * probe::spectralCentroid(yawn, end - 0.6, end - 0.2));
  EXPECT_GE(end, 1.0);
}

TEST(SoundCharacter, KitchenIsALongBrightSizzle) {
  const Audio& kitchen = effect("Kitchen");
  EXPECT_GE(probe::audibleSeconds(kitchen), 1.5);
  EXPECT_GT(probe::spectralCentroid(kitchen, 0.5, 1.5), 3000.0);
}

TEST(SoundCharacter, KidsCheerWithChildlikeVoices) {
  const Audio& kids = effect("kids");
  EXPECT_GE(probe::audibleSeconds(kids), 1.0);
  // The search range is wider than the range accepted below, so a voice too low or too high is
  // found and fails instead of being hidden by the limits.
  const double pitch = probe::dominantFrequency(kids, 0.2, 0.8, 100, 2000);
  EXPECT_GT(pitch, 300.0);
  EXPECT_LT(pitch, 1200.0);
}

TEST(SoundCharacter, DoorOpensWithALatchClickThenACreak) {
  const Audio& door = effect("door open");
  // The first fiftieth of a second, 20 ms, copied out as audio of its own so the probes can
  // measure it alone.
  const Audio latch{door.sampleRate, {door.samples.begin(), door.samples.begin() + door.sampleRate / 50}};
  EXPECT_GE(probe::peak(latch), 0.5 * probe::peak(door));
  EXPECT_GE(probe::audibleSeconds(door), 0.5);
  // From a quarter to half a second in, well after the latch, there must still be sound: the
  // creak.
  EXPECT_GT(probe::rms(Audio{door.sampleRate,
                             {door.samples.begin() + door.sampleRate / 4, door.samples.begin() + door.sampleRate / 2}}),
            0.03);
}

TEST(SoundCharacter, ProductBleepsUpBeforeTheRustle) {
  const Audio& product = effect("product");
  const double first = probe::dominantFrequency(product, 0.01, 0.07, 200, 5000);
  const double second = probe::dominantFrequency(product, 0.09, 0.17, 200, 5000);
  // 1568 Hz is G6 and 2093 Hz is C7. A semitone at G6 is about 93 Hz wide, so a tolerance of 30 Hz
  // does not let a neighbouring note pass.
  EXPECT_NEAR(first, 1568, 30);
  EXPECT_NEAR(second, 2093, 30);
}

}  // namespace
}  // namespace sfx
