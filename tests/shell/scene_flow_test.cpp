/*
 * These tests time the automatic scene changes on the engine's clock: launch to menu with a fade,
 * and loading to the main game without one. Each waits with runUntil, whose limit lies above the
 * expected time, and then compares the time that really passed. The last one breaks the scene list
 * to see what a failed load leaves on screen.
 */
#include <algorithm>

#include "shell_fixture.h"

namespace shell_testing {
namespace {

class SceneFlow : public ShellFixture {};

TEST_F(SceneFlow, LaunchSwitchesSoundAndMusicBackOnAndReachesTheMenuAfterThreeSecondsAndTheFade) {
  SetInt("sound", 1);  // as the previous run left them
  SetInt("music", 1);
  launch();
  EXPECT_EQ(GetInt("sound"), 0);
  EXPECT_EQ(GetInt("music"), 0);

  const float launched = engine::Time::time();
  ASSERT_TRUE(runUntil([] { return platform::Fader::Fading(); }, 4));
  // The tolerance is 0.025 s, a frame and a half at 60 frames a second, since the change can only
  // be noticed on a frame.
  EXPECT_NEAR(engine::Time::time() - launched, 3.0f, 1.5f / 60) << "the launch screen shows for 3 s";
  EXPECT_EQ(sceneName(), "launch");
  EXPECT_EQ(fadeTarget(), "menu");
  EXPECT_NEAR(fadeRate(), 2.0f, 1e-3);
  // At rate 2 the cover is opaque after about 1.2 s; only then does the menu replace the launch.
  const float fadeBegan = engine::Time::time();
  ASSERT_TRUE(runUntil([&] { return sceneName() == "menu"; }, 2));
  EXPECT_NEAR(engine::Time::time() - fadeBegan, 1.18f, 0.05f);
}

class LoadingScreen : public ShellFixture {};

TEST_F(LoadingScreen, NeverSwitchesBeforeFourSecondsThenSwitchesToTheMainGameWithoutAFade) {
  launch();
  SetInt("selected", 1);
  open("loading");
  const float opened = engine::Time::time();
  ASSERT_TRUE(runUntil([&] { return sceneName() == "main game"; }, 6));
  // The lower bound has no tolerance, because the screen must never leave early. The upper one
  // allows three frames, 0.05 s.
  EXPECT_GE(engine::Time::time() - opened, 4.0f);
  EXPECT_LE(engine::Time::time() - opened, 4.0f + 3.0f / 60);
  EXPECT_FALSE(platform::Fader::Fading());
}

TEST_F(LoadingScreen, AMainGameThatFailsToLoadLeavesTheLoadingScreenUp) {
  // The list is copied, changed and set back before the launch. Only the main game's file is
  // replaced, so the other scenes load as usual.
  std::vector<engine::SceneEntry> list = eng.buildList();
  for (auto& entry : list)
    if (entry.name == "main game") entry.file = std::filesystem::path(testing::TempDir()) / "no_such_scene.json";
  eng.setBuildList(list);
  launch();
  open("loading");
  // Two seconds beyond the four-second minimum, so the switch has been tried by the time the scene
  // is checked.
  seconds(6);
  EXPECT_EQ(sceneName(), "loading");
  const bool named = std::any_of(log.lines().begin(), log.lines().end(), [](const engine::LogLine& l) {
    return l.level == engine::LogLevel::Error && l.text.find("no_such_scene.json") != std::string::npos;
  });
  EXPECT_TRUE(named) << "the failed load is reported with the file's name";
}

}  // namespace
}  // namespace shell_testing
