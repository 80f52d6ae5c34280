// The menu's second settings card: each row steps its value and the card shows it; a key row
// waits for the next key; the keyboard reaches every row and Esc closes the card.
#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/button_focus.h"
#include "platform/settings/player_settings.h"
#include "shell_fixture.h"

namespace shell_testing {
namespace {

using platform::PlayerSettings;
constexpr const char* kCard = "Canvas/MorePanel/Card/";

class MoreSettings : public ShellFixture {
 protected:
  void SetUp() override {
    platform::Settings::Load({});  // in memory: nothing reaches a file
    // With the policy accepted, no consent panel opens over the cards while a test runs.
    SetInt("PolicyAccepted", 1);
    launchToMenu();
    tap("Canvas/Settings");
    tap("Canvas/SettingsPanel/Card/More");
  }
  // The settings are shared by the whole process, so they are put back to defaults for whichever
  // test runs next.
  void TearDown() override { platform::Settings::Load({}); }
  void press(engine::KeyName k) { pressKey(k); }
  std::string focus() { return focusedPath(); }
  const PlayerSettings& now() const { return platform::Settings::Current(); }
};

TEST_F(MoreSettings, EachRowStepsItsValueAndShowsIt) {
  ASSERT_TRUE(active("Canvas/MorePanel"));
  struct Row {
    const char* row;
    std::vector<std::string> shown;  // after each press
  } rows[] = {
      {"MusicVolume", {"75%", "50%", "25%", "0%", "100%"}},
      {"EffectsVolume", {"75%", "50%"}},
      {"FullScreen", {"ON", "OFF"}},
      {"WindowSize", {"1600x900", "1920x1080", "2560x1440", "960x540", "1280x720"}},
      {"Vsync", {"OFF", "ON"}},
      {"TextSize", {"125%", "150%", "75%"}},
  };
  // Each press moves one step and the last value wraps to the first: music volume goes 75, 50, 25,
  // 0 and then 100 again.
  for (const Row& r : rows) {
    const std::string button = kCard + std::string(r.row);
    for (const std::string& expected : r.shown) {
      tap(button);
      EXPECT_EQ(text(button + "/Value"), expected) << r.row;
    }
  }
  // Starts from the defaults and changes just two fields. The other rows were pressed through a
  // full round and are back where they began, while effects volume stopped at 50 and text size at
  // 75.
  PlayerSettings expected;
  expected.effectsVolume = 50;
  expected.textSize = 75;
  EXPECT_EQ(now(), expected);
}

TEST_F(MoreSettings, AKeyRowTakesTheNextKeyAndSwapsWithTheActionThatHadIt) {
  const std::string up = kCard + std::string("KeyUp"), down = kCard + std::string("KeyDown");
  EXPECT_EQ(text(up + "/Value"), "W");
  tap(up);
  EXPECT_EQ(text(up + "/Value"), "PRESS A KEY");
  press('i');
  EXPECT_EQ(text(up + "/Value"), "I");
  // Index 0 is the key for up and index 1 the key for down. The key is stored in lower case and
  // shown in upper case.
  EXPECT_EQ(now().keys[0], 'i');
  EXPECT_FALSE(platform::Settings::ChoosingKey());

  tap(down);
  press('i');
  EXPECT_EQ(text(down + "/Value"), "I");
  EXPECT_EQ(text(up + "/Value"), "S") << "up takes the key down gave up";

  // Esc is the back key: it closes the card and leaves the key as it was.
  tap(down);
  press(engine::Key::Escape);
  EXPECT_FALSE(active("Canvas/MorePanel"));
  EXPECT_EQ(text(down + "/Value"), "I");
  EXPECT_EQ(now().keys[1], 'i');
  EXPECT_FALSE(platform::Settings::ChoosingKey());
}

TEST_F(MoreSettings, TheKeyboardReachesTheRowsAndEscClosesTheCard) {
  EXPECT_EQ(focus(), kCard + std::string("MusicVolume"));
  // Return acts on the focused row as a tap would, taking the volume from 100 to 75.
  press(engine::Key::Return);
  EXPECT_EQ(now().musicVolume, 75);
  press(engine::Key::DownArrow);
  EXPECT_EQ(focus(), kCard + std::string("EffectsVolume"));
  // Right leads to the column of key rows. Which row it lands on is left open, so the check below
  // looks for 'k' among all the keys.
  press(engine::Key::RightArrow);
  EXPECT_NE(focus().find("/Key"), std::string::npos) << focus();
  press(engine::Key::Return);
  EXPECT_TRUE(platform::Settings::ChoosingKey()) << "a key row waits for its key";
  press('k');
  EXPECT_NE(std::find(now().keys.begin(), now().keys.end(), 'k'), now().keys.end());
  // Closes the top card alone; a second press would be needed for the one beneath.
  press(engine::Key::Escape);
  EXPECT_FALSE(active("Canvas/MorePanel"));
  EXPECT_TRUE(active("Canvas/SettingsPanel")) << "back on the first card";
}

}  // namespace
}  // namespace shell_testing
