/*
 * Exercises the screens shown after a level is won or lost. The tests launch the game, save the
 * keys a finished level would leave where the screen needs them, open a screen directly, and check
 * its labels, stars, sounds, saved keys and the fade its buttons start. The sound recorder is
 * drained before the step whose sounds are checked. The fade's target is read before its rate,
 * because reading the rate runs a frame.
 */
#include "platform/app/application.h"
#include "shell/complete.h"
#include "shell_fixture.h"

namespace shell_testing {
namespace {

class ResultScreens : public ShellFixture {
 protected:
  void SetUp() override { launch(); }
  // Opens "complete" as the level manager leaves it: level and seconds left saved.
  void complete(int level, float secondsLeft) {
    // Both keys go in before the screen opens, since its first frame already runs inside open().
    SetInt("selected", level);
    SetFloat("leveltime", secondsLeft);
    open("complete");
  }
  int starsShown() const {
    int n = 0;
    for (int s = 1; s <= 3; ++s) n += active("Canvas/Card/Star" + std::to_string(s)) ? 1 : 0;
    return n;
  }
};

TEST_F(ResultScreens, StarsComeFromTheShareOfTheLimitLeftAndReplaceTheOldScore) {
  struct Case {
    int level;  // level 2 has 140 s, the others 180 s
    float secondsLeft;
    int stars;
  };
  // Three stars need 0.6 of the limit and two need 0.45: for level 1, 108 / 180 = 0.6 and 81 / 180
  // = 0.45, while 107 and 80 fall just short. Level 2 has the same shares at 84 / 140 and 63 /
  // 140. Zero or negative time still earns one star.
  const Case cases[] = {
      {1, 108, 3}, {1, 107, 2}, {1, 81, 2}, {1, 80, 1}, {1, 180, 3}, {1, 0, 1},
      {1, -12, 1}, {2, 84, 3},  {2, 63, 2}, {2, 62, 1}, {5, 108, 3}, {5, 81, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.secondsLeft << " s left");
    SetInt("star" + std::to_string(c.level), 3);  // a faster earlier run: the latest result wins
    complete(c.level, c.secondsLeft);
    EXPECT_EQ(starsShown(), c.stars);
    EXPECT_EQ(GetInt("star" + std::to_string(c.level)), c.stars);
  }
}

TEST_F(ResultScreens, CompletionShowsTheLevelUnlocksTheNextAndRestoresTheMusic) {
  for (int level : {3, 10}) {
    SCOPED_TRACE(level);
    // Starting from a lowered volume makes the later check for 1.0 prove that the screen restored
    // it.
    musicOutput()->setVolume(0.2f);
    sounds();
    complete(level, 100);
    EXPECT_EQ(text("Canvas/Card/LevelRow/LevelNumber"), std::to_string(level));
    // The next level's key must hold 0, which unlocks it; HasKey then tells a stored 0 from a key
    // that was never written.
    EXPECT_EQ(GetInt("level" + std::to_string(level + 1)), 0);
    EXPECT_TRUE(HasKey("level" + std::to_string(level + 1))) << "after level 10 that is \"level11\"";
    EXPECT_FLOAT_EQ(musicOutput()->volume, 1.0f);
    EXPECT_EQ(sounds(), std::vector<std::string>{"win sound"});
  }
}

TEST_F(ResultScreens, TheInterstitialRequestSurvivesLeavingTheScreenAtOnce) {
  complete(1, 100);
  const float opened = engine::Time::time();
  tap("Canvas/Card/Home");
  ASSERT_TRUE(runUntil([&] { return sceneName() == "menu"; }, 2));
  // The delay must still be running here, or the request could already have fired and the
  // scheduled check would prove nothing.
  ASSERT_LT(engine::Time::time() - opened, game::complete::kInterstitialDelay);
  game::AdController* ads = game::AdController::Instance.get();
  EXPECT_TRUE(ads->IsScheduled(&game::AdController::ShowInterstitialAds))
      << "the request belongs to the persistent controller";
  seconds(game::complete::kInterstitialDelay);
  EXPECT_FALSE(ads->IsScheduled(&game::AdController::ShowInterstitialAds));
}

TEST_F(ResultScreens, NextLevelFollowsOnAndWrapsFromTenToOne) {
  const std::pair<int, int> cases[] = {{1, 2}, {4, 5}, {9, 10}, {10, 1}};
  for (auto [level, next] : cases) {
    SCOPED_TRACE(level);
    complete(level, 100);
    sounds();
    tap("Canvas/Card/Next");
    EXPECT_EQ(GetInt("selected"), next);
    EXPECT_EQ(fadeTarget(), "loading");
    // fadeRate scales the first frame's alpha by 60, so a rate of 2 means 2/60 of the cover
    // target; an extra frame before this call would inflate it.
    EXPECT_NEAR(fadeRate(), 2.0f, 1e-3);
    EXPECT_EQ(sounds(), std::vector<std::string>{"click_2"});
    arriveAt("loading");
  }
}

TEST_F(ResultScreens, ReplayAndHomeOnEitherScreenKeepTheLevel) {
  struct Case {
    const char* screen;
    const char* button;
    const char* to;
  };
  const Case cases[] = {{"complete", "Replay", "loading"},
                        {"complete", "Home", "menu"},
                        {"failed", "Replay", "loading"},
                        {"failed", "Home", "menu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen << " " << c.button);
    SetInt("selected", 6);
    SetFloat("leveltime", 100);
    open(c.screen);
    sounds();
    tap(std::string("Canvas/Card/") + c.button);
    EXPECT_EQ(fadeTarget(), c.to);
    EXPECT_NEAR(fadeRate(), 2.0f, 1e-3);
    EXPECT_EQ(sounds(), std::vector<std::string>{"click_2"});
    arriveAt(c.to);
    EXPECT_EQ(GetInt("selected"), 6);
  }
}

TEST_F(ResultScreens, FailedRestoresTheMusicAndRatesThroughTheStorePage) {
  musicOutput()->setVolume(0.2f);
  open("failed");
  EXPECT_FLOAT_EQ(musicOutput()->volume, 1.0f);
  sounds();
  const size_t before = platform::Application::openedAddresses().size();
  tap("Canvas/Card/RateUs");
  ASSERT_EQ(platform::Application::openedAddresses().size(), before + 1);
  EXPECT_EQ(platform::Application::openedAddresses().back(),
            "market://details?id=" + platform::Application::identifier());
  EXPECT_EQ(sounds(), std::vector<std::string>{"click_2"});
}

}  // namespace
}  // namespace shell_testing
