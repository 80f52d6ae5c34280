/*
 * Checks the level selection screen against the saved lock and star keys. Keys are saved first,
 * then the launch scene and the selection scene are loaded in turn, and the tests read which lock
 * and star objects are active on the tiles. Taps are judged by the saved choice, the sounds and
 * the fade that follows, so the sounds made while opening are drained beforehand.
 */
#include "shell_fixture.h"

namespace shell_testing {
namespace {

class Selection : public ShellFixture {
 protected:
  static std::string tile(int level) { return "Canvas/LevelContainer/Level" + std::to_string(level); }
  bool locked(int level) const { return active(tile(level) + "/Lock"); }
  int starsShown(int level) const {
    int n = 0;
    for (int s = 1; s <= 3; ++s) n += active(tile(level) + "/Star" + std::to_string(s)) ? 1 : 0;
    return n;
  }
  void openSelection() {
    launch();
    open("selection");
    sounds();
  }
};

TEST_F(Selection, AFreshInstallOffersOnlyLevelOneAndNoStars) {
  openSelection();
  EXPECT_FALSE(locked(1));
  for (int level = 2; level <= 10; ++level) EXPECT_TRUE(locked(level)) << level;
  for (int level = 1; level <= 10; ++level) EXPECT_EQ(starsShown(level), 0) << level;
}

TEST_F(Selection, ALockedTileChangesNothingAndIsSilent) {
  openSelection();
  SetInt("level2", 0);  // the lock as shown decides, not a fresh read of the key
  tap(tile(2));
  // Two frames would let a fade begin if the tap had asked for one.
  frames(2);
  EXPECT_FALSE(HasKey("selected"));
  EXPECT_FALSE(platform::Fader::Fading());
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(log.count("locked"), 1);
}

TEST_F(Selection, LocksAndStarsFollowTheSavedKeys) {
  SetInt("settingsDone2254", 1);  // a later launch: nothing seeded, so absent keys stay absent
  struct Case {
    int level;
    int lockKey;  // -1: key absent
    int starKey;  // -1: key absent
    bool locked;
    int stars;
  };
  // A nonzero lock key locks (1 and 5), while 0 or an absent key leaves the level open. Star keys
  // 1 to 3 show that many stars; 4, -2, 0 and an absent key show none.
  const Case cases[] = {
      {1, 0, 3, false, 3}, {2, 1, 0, true, 0},   {3, -1, 2, false, 2}, {4, 0, 1, false, 1},
      {5, 0, 4, false, 0}, {6, 0, -1, false, 0}, {7, 0, -2, false, 0}, {8, 5, 0, true, 0},
  };
  for (const Case& c : cases) {
    if (c.lockKey >= 0) SetInt("level" + std::to_string(c.level), c.lockKey);
    // Compares with -1 instead of skipping negatives as the lock key does, so that level 7 really
    // stores -2.
    if (c.starKey != -1) SetInt("star" + std::to_string(c.level), c.starKey);
  }
  openSelection();
  for (const Case& c : cases) {
    EXPECT_EQ(locked(c.level), c.locked) << "level " << c.level;
    EXPECT_EQ(starsShown(c.level), c.stars) << "level " << c.level;
  }
  // Levels 1, 3 and 4 alone show 3, 2 and 1 stars, so each message is expected once.
  EXPECT_EQ(log.count("3 star"), 1);
  EXPECT_EQ(log.count("2 star"), 1);
  EXPECT_EQ(log.count("one star"), 1);
}

TEST_F(Selection, ChoosingALevelStoresItBeforeTheFadeToLoading) {
  for (int level : {1, 7, 10}) {
    SCOPED_TRACE(level);
    SetInt("level" + std::to_string(level), 0);
    openSelection();
    tap(tile(level));
    EXPECT_EQ(GetInt("selected"), level);
    ASSERT_TRUE(platform::Fader::Fading());
    // The tap runs no frame, so alpha is still 0; fadeRate must come after this check because it
    // advances one.
    EXPECT_EQ(platform::Fader::Current()->alpha(), 0.0f) << "stored before the fade begins";
    EXPECT_EQ(fadeTarget(), "loading");
    EXPECT_NEAR(fadeRate(), 1.0f, 1e-3);
    EXPECT_EQ(sounds(), std::vector<std::string>{"click_2"});
    arriveAt("loading");
  }
}

TEST_F(Selection, BackReturnsToTheMenuAtRateThree) {
  openSelection();
  tap("Canvas/Back");
  EXPECT_EQ(fadeTarget(), "menu");
  EXPECT_NEAR(fadeRate(), 3.0f, 1e-3);
  EXPECT_EQ(sounds(), std::vector<std::string>{"click_2"});
  arriveAt("menu");
}

TEST_F(Selection, StarsAndUnlocksEarnedOnTheResultScreenShowOnTheNextVisit) {
  launch();
  SetInt("selected", 1);
  // 150 of 180 seconds is about 0.83 of the limit, enough for three stars.
  SetFloat("leveltime", 150);
  open("complete");
  open("selection");
  EXPECT_FALSE(locked(2));
  EXPECT_EQ(starsShown(1), 3);
}

}  // namespace
}  // namespace shell_testing
