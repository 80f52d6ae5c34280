// The player's whole road from an empty data folder: launch, menu, selection, loading, a level
// played by the autopilot, the result screen, the next level; and a level lost to the clock.
#include <filesystem>
#include <sstream>

#include "app/headless/autopilot.h"
#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"
#include "platform/fader/fader.h"
#include "support/game_fixture.h"

namespace {

using platform::SavedKeys::GetFloat;
using platform::SavedKeys::GetInt;

class PlayerRoad : public testing_support::GameFixture {
 protected:
  PlayerRoad() {
    folder = std::filesystem::path(testing::TempDir()) /
             ("road-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
              std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    launch();
  }
  ~PlayerRoad() override { std::filesystem::remove_all(folder); }

  // A launch of the game on the saves in `folder`, as the executable starts it.
  void launch() {
    platform::SavedKeys::UseStore(
        platform::OpenSqliteStore(folder / "prefs.sqlite", [](const std::string& e) { ADD_FAILURE() << e; }));
    ASSERT_TRUE(eng.LoadSceneByIndex(0));
  }
  // Frames until `scene` is active; the seconds it took, or -1.
  double secondsUntil(const std::string& scene, double limit) {
    for (int i = 0; i <= static_cast<int>(limit * 60); ++i) {
      if (sceneName() == scene) return i / 60.0;
      frames(1);
    }
    return -1;
  }
  // A finger's tap, through the headless `tap` verb: refused when something lies on top.
  void press(const std::string& path) {
    err.str("");
    EXPECT_TRUE(runner.runLine("tap " + path, 1)) << err.str();
  }
  void waitForFade() {
    ASSERT_TRUE(runUntil([] { return !platform::Fader::Fading(); }, 5));
  }
  bool tileLocked(int level) { return active("Canvas/LevelContainer/Level" + std::to_string(level) + "/Lock"); }

  std::filesystem::path folder;
  std::ostringstream out, err;
  app::ScriptRunner runner{eng, out, err};
};

TEST_F(PlayerRoad, FromAnEmptyDataFolderThroughLevelOneToTheNextLevel) {
  platform::SavedKeys::SetInt("sound", 1);  // what the last run left: the launch turns it back on
  platform::SavedKeys::Save();
  frames(1);
  EXPECT_EQ(GetInt("sound"), 0);
  EXPECT_EQ(GetInt("music"), 0);
  const double toMenu = secondsUntil("menu", 8);
  EXPECT_GE(toMenu, 3.0);
  EXPECT_LT(toMenu, 4.5) << "3 s on the launch screen plus the fade";
  waitForFade();

  // The privacy consent opened a second after the launch and lies over the menu: a finger on Play
  // lands on the panel, until the policy is accepted.
  ASSERT_TRUE(active("PopUpManager/ConsentPanel"));
  err.str("");
  EXPECT_FALSE(runner.runLine("tap Canvas/Play", 1));
  EXPECT_NE(err.str().find("is covered by \"PopUpManager/ConsentPanel"), std::string::npos) << err.str();
  EXPECT_EQ(sceneName(), "menu");
  press("PopUpManager/ConsentPanel/Card/Accept");
  press("Canvas/Play");
  ASSERT_GT(secondsUntil("selection", 3), 0);
  waitForFade();
  EXPECT_FALSE(tileLocked(1));
  for (int n = 2; n <= 10; ++n) EXPECT_TRUE(tileLocked(n)) << n;
  press("Canvas/LevelContainer/Level1");
  ASSERT_GT(secondsUntil("loading", 5), 0);
  const double loading = secondsUntil("main game", 10);
  EXPECT_GE(loading, 4.0);

  const app::AutopilotResult played = app::Autoplay(runner, 1);
  ASSERT_EQ(played.outcome, "complete") << out.str().substr(out.str().size() > 3000 ? out.str().size() - 3000 : 0);
  frames(2);
  EXPECT_GE(GetInt("star1"), 1);
  EXPECT_EQ(GetInt("level2"), 0) << "level 2 unlocked";
  EXPECT_GT(GetFloat("leveltime"), 0);

  waitForFade();
  press("Canvas/Card/Next");
  ASSERT_GT(secondsUntil("loading", 5), 0);
  EXPECT_EQ(GetInt("selected"), 2);
  const double second = secondsUntil("main game", 10);
  EXPECT_GE(second, 4.0) << "at least 4 s of loading";
  frames(1);
  EXPECT_EQ(text("Canvas/InstructionPanel/Card/ins_message"), "Clean the Harry room");

  // The saves are on disk: another launch sees them.
  launch();
  frames(1);
  EXPECT_EQ(GetInt("level2"), 0);
  EXPECT_GE(GetInt("star1"), 1);
}

TEST_F(PlayerRoad, LevelTenNextWrapsToLevelOne) {
  platform::SavedKeys::SetInt("selected", 10);
  platform::SavedKeys::SetFloat("leveltime", 100);
  platform::SavedKeys::Save();
  frames(1);
  ASSERT_TRUE(load("complete"));
  frames(2);
  waitForFade();
  EXPECT_EQ(GetInt("level11"), 0);
  tap("Canvas/Card/Next");
  EXPECT_EQ(GetInt("selected"), 1);
  ASSERT_GT(secondsUntil("loading", 5), 0);
}

TEST_F(PlayerRoad, RunningOutOfTimeFailsAndReplayStartsTheSameLevelAgain) {
  frames(1);
  platform::SavedKeys::SetFloat("time9", 2);
  platform::SavedKeys::SetInt("selected", 9);
  platform::SavedKeys::Save();
  ASSERT_TRUE(load("main game"));
  frames(1);
  tap("Canvas/InstructionPanel/Card/ins_ok");
  ASSERT_GT(secondsUntil("failed", 5), 0);
  waitForFade();
  tap("Canvas/Card/Replay");
  ASSERT_GT(secondsUntil("loading", 5), 0);
  ASSERT_GT(secondsUntil("main game", 10), 0);
  EXPECT_EQ(GetInt("selected"), 9);
  frames(1);
  EXPECT_EQ(text("Canvas/InstructionPanel/Card/ins_message"), "go to the kitchen and cook lunch for Harry");
}

}  // namespace
