// The settings file: each unusable value costs one warning naming its key and falls back to that
// key's default, the rest is kept; the file is written only by a change.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/settings/player_settings.h"

namespace {

namespace fs = std::filesystem;
using platform::KeyAction;
using platform::PlayerSettings;

// The keys array is indexed by action, and an enum class needs the cast spelled out.
size_t At(KeyAction a) { return static_cast<size_t>(a); }

TEST(PlayerSettingsFile, EachBadValueFallsBackAloneWithOneWarningNamingIt) {
  struct Case {
    const char* text;
    // The quotes are part of the search: "keys" with its closing quote doesn't match a warning
    // about "keys.jump", so a warning must name the exact level at fault.
    const char* key;  // the key the one warning names
  } cases[] = {
      {R"({"musicVolume": 101})", "\"musicVolume\""},
      {R"({"musicVolume": -1})", "\"musicVolume\""},
      {R"({"effectsVolume": 50.5})", "\"effectsVolume\""},
      {R"({"effectsVolume": "80"})", "\"effectsVolume\""},
      {R"({"fullscreen": 1})", "\"fullscreen\""},
      {R"({"vsync": "yes"})", "\"vsync\""},
      {R"({"windowSize": "1280"})", "\"windowSize\""},
      {R"({"windowSize": "100x100"})", "\"windowSize\""},
      {R"({"windowSize": "1280x720px"})", "\"windowSize\""},
      {R"({"windowSize": [1280, 720]})", "\"windowSize\""},
      {R"({"textSize": 200})", "\"textSize\""},
      {R"({"keys": ["w"]})", "\"keys\""},
      {R"({"keys": {"jump": "j"}})", "\"keys.jump\""},
      {R"({"keys": {"up": "f13"}})", "\"keys.up\""},
      {R"({"keys": {"up": 7}})", "\"keys.up\""},
      {R"({"keys": {"down": "w"}})", "\"keys.down\""},  // up keeps w
      {R"({"colour": "blue"})", "\"colour\""},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that the count of one below belongs to this text alone.
    engine::LogCapture log;
    // Beside the bad value, one good one that must survive.
    const bool aboutText = std::string(c.key) == "\"textSize\"";
    std::string text = c.text;
    // Goes in just after the opening brace: {"vsync": "yes"} becomes {"textSize": 125, "vsync":
    // "yes"}. The inserted text ends in a comma, so each case must start with { and hold at least
    // one member. The textSize case gets musicVolume instead, as the same key twice would blur the
    // result.
    text.insert(1, aboutText ? R"("musicVolume": 40, )" : R"("textSize": 125, )");
    const PlayerSettings s = platform::ParsePlayerSettings(text, "settings.json");
    // Starts from the defaults and changes only the good value, so the comparison covers every
    // setting: the bad one must be back at its default and no other may have moved.
    PlayerSettings expected;
    (aboutText ? expected.musicVolume : expected.textSize) = aboutText ? 40 : 125;
    EXPECT_EQ(s, expected) << c.text;
    ASSERT_EQ(log.lines().size(), 1u) << c.text;
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find(c.key), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("settings.json"), std::string::npos);
  }
}

TEST(PlayerSettingsFile, AFileThatIsNotJsonGivesTheDefaultsWithOneWarning) {
  // Nothing is rescued from a broken file: the cut-off text has a readable musicVolume of 40, yet
  // the result must equal the defaults. "[1, 2]" is valid JSON but not an object, and the last
  // text isn't valid UTF-8.
  for (const char* text : {"", "{\"musicVolume\": 40", "[1, 2]", "\xff\xfe"}) {
    engine::LogCapture log;
    EXPECT_EQ(platform::ParsePlayerSettings(text, "settings.json"), PlayerSettings{}) << text;
    EXPECT_EQ(log.lines().size(), 1u) << text;
  }
}

TEST(PlayerSettingsFile, WhatIsWrittenReadsBackTheSame) {
  PlayerSettings s;
  // The lowest volume allowed; the cases above refuse -1.
  s.musicVolume = 0;
  s.effectsVolume = 35;
  s.fullscreen = true;
  s.windowWidth = 1920;
  s.windowHeight = 1080;
  s.vsync = false;
  s.textSize = 150;
  s.keys[At(KeyAction::Up)] = 'i';
  s.keys[At(KeyAction::Press)] = engine::Key::Space;
  engine::LogCapture log;
  // A changed setting that the writer left out would come back as its default and make the two
  // differ.
  EXPECT_EQ(platform::ParsePlayerSettings(platform::WritePlayerSettings(s), "x"), s);
  // Unknown keys draw a warning, so silence also shows that the reader knows each name the writer
  // uses.
  EXPECT_TRUE(log.lines().empty());
}

TEST(PlayerSettingsFile, TheFileIsLeftAsItIsUntilTheFirstChange) {
  const fs::path folder = fs::path(testing::TempDir()) / ("settings_" + std::to_string(getpid()));
  const fs::path file = folder / "kelvora" / "settings.json";
  fs::create_directories(file.parent_path());
  // The // line makes the text invalid JSON, so the 30 is not used. It also makes a rewrite
  // visible, since the note would be gone.
  const std::string handWritten = "{\n  // my notes\n  \"musicVolume\": 30 }";
  std::ofstream(file) << handWritten;
  // Opens the file anew on each call, so each check sees what is on disk at that moment.
  const auto read = [&] {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  platform::Settings::Load(file);
  EXPECT_EQ(platform::Settings::Current(), PlayerSettings{}) << "comments are not JSON";
  EXPECT_EQ(read(), handWritten);
  int heard = 0;
  // Adds 1 only for a call that carries the new value 60, so a call with other settings would not
  // be counted.
  platform::Settings::AddListener([&](const PlayerSettings& s) { heard += s.effectsVolume == 60; });
  // The failed load left the defaults in place, and effectsVolume is already 100 there. Setting an
  // equal value must neither write the file nor call the listener.
  platform::Settings::Change([](PlayerSettings& s) { s.effectsVolume = 100; });  // no change
  EXPECT_EQ(read(), handWritten);
  EXPECT_EQ(heard, 0);
  platform::Settings::Change([](PlayerSettings& s) { s.effectsVolume = 60; });
  EXPECT_EQ(heard, 1);
  // The first real change replaces the handwritten text with JSON that parses.
  EXPECT_EQ(platform::ParsePlayerSettings(read(), "x").effectsVolume, 60);

  // No file at all: none is made by reading; a memory-only run never makes one.
  fs::remove_all(folder);
  platform::Settings::Load(file);
  EXPECT_FALSE(fs::exists(file));
  // An empty path means memory only: the change below shows in Current() but reaches no file.
  platform::Settings::Load({});
  platform::Settings::Change([](PlayerSettings& s) { s.textSize = 90; });
  // Checks the top folder and not just the file, because creating parent folders would also leave
  // a trace.
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(platform::Settings::Current().textSize, 90);
}

}  // namespace
