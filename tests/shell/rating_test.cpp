#include "shell/RatingManager.h"
#include "shell_fixture.h"

namespace shell_testing {
namespace {

using platform::FormatLocalDateTime;
using platform::LocalDateTime;

const LocalDateTime kNow{2026, 3, 14, 9, 26, 53};

class Rating : public ShellFixture {
 protected:
  // The policy accepted on an earlier launch: no consent panel for the request to wait behind.
  Rating() { SetInt("PolicyAccepted", 1); }
  // A later launch whose reference moment lies `elapsedSeconds` before now.
  void seededSince(int64_t elapsedSeconds) {
    clockAt(kNow);
    SetInt("GettingFirstInstance", 1);
    SetString("oldDateTime", FormatLocalDateTime(platform::AddSeconds(kNow, -elapsedSeconds)));
  }
  bool ratingShown() const { return active(kPopUp) && popUpHeading() == "RATE THIS GAME"; }
};

TEST_F(Rating, OnlyTheMinutesPartOfTheElapsedTimeCounts) {
  struct Case {
    int64_t elapsed;
    bool asks;
  };
  const Case cases[] = {
      {4 * 60 + 59, false},       {60 * 60 + 3 * 60, false}, {5 * 60, true},    {60 * 60 + 30 * 60, true},
      {2 * 86400 + 7 * 60, true}, {2 * 3600, false},         {-10 * 60, false}, {59 * 60 + 59, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.elapsed << " s elapsed");
    seededSince(c.elapsed);
    relaunch();
    arriveAt("menu");
    EXPECT_EQ(ratingShown(), c.asks);
    // Once asked, the schedule restarts from this moment; otherwise the reference stays.
    const int64_t expected = c.asks ? 0 : c.elapsed;
    EXPECT_EQ(GetString("oldDateTime"), FormatLocalDateTime(platform::AddSeconds(kNow, -expected)));
  }
}

TEST_F(Rating, TheFirstLaunchSeedsTheReferenceAndNeverAsks) {
  clockAt(kNow);
  launchToMenu();
  EXPECT_EQ(GetInt("GettingFirstInstance"), 1);
  EXPECT_EQ(GetString("oldDateTime"), "2026-03-14T09:26:53");
  EXPECT_FALSE(ratingShown());
}

TEST_F(Rating, AsksOnlyWhileTheSceneAtPositionOneIsActive) {
  SetInt("NeverRate", 1);  // the menu's own check stays quiet; the pop-up manager is loaded
  launchToMenu();
  SetInt("NeverRate", 0);
  seededSince(10 * 60);
  // "selection" has to come first: once the menu asks, the reference moves to now and the pop-up
  // stays open across scenes, which would spoil a later check that it is absent.
  for (const char* scene : {"selection", "menu"}) {
    SCOPED_TRACE(scene);
    open(scene);
    eng.Spawn("RatingManager");
    frames(1);
    EXPECT_EQ(ratingShown(), std::string(scene) == "menu");
  }
}

TEST_F(Rating, TheNeverButtonEndsTheScheduleForGood) {
  seededSince(10 * 60);
  launchToMenu();
  ASSERT_TRUE(ratingShown());
  tap(std::string(kPopUp) + "/Card/RateNeverButton");
  for (int run = 0; run < 2; ++run) {
    // Seeded again before each run, so that ten minutes are due every time and only the stored
    // refusal can keep the pop-up away.
    seededSince(10 * 60);
    relaunch();
    arriveAt("menu");
    EXPECT_FALSE(ratingShown());
  }
}

// Both dated strings lie ten minutes before kNow, so the pop-up would open if they were read. They
// fail on form: one uses slashes, the other a space where the stored format has a "T".
TEST_F(Rating, AReferenceThatDoesNotReadAsADateSkipsThisLaunchAndStaysAsItIs) {
  clockAt(kNow);
  SetInt("GettingFirstInstance", 1);
  for (const char* stored : {"3/14/2026 9:16:53 AM", "", "2026-03-14 09:16:53"}) {
    SCOPED_TRACE(stored);
    SetString("oldDateTime", stored);
    relaunch();
    arriveAt("menu");
    EXPECT_FALSE(ratingShown());
    EXPECT_EQ(GetString("oldDateTime"), stored);
  }
}

TEST_F(Rating, TheCheckLeavesWithTheNextSceneChange) {
  clockAt(kNow);
  launchToMenu();
  ASSERT_NE(find("RatingManager"), nullptr);
  tap("Canvas/Play");
  arriveAt("selection");
  EXPECT_EQ(find("RatingManager"), nullptr);
}

// One question at a time: a request due while the consent panel is still to open, or open,
// waits behind it and opens as soon as the panel is closed, by whichever of its buttons.
TEST_F(Rating, ARequestDueWithTheConsentPanelWaitsUntilThePanelIsClosed) {
  for (const char* button : {"Close", "ReadPolicy", "Accept"}) {
    SCOPED_TRACE(button);
    SetInt("PolicyAccepted", 0);
    seededSince(10 * 60);
    relaunch();
    arriveAt("menu");
    ASSERT_TRUE(runUntil([&] { return active(kConsent); }, 2));
    EXPECT_FALSE(active(kPopUp)) << "the request does not open over the panel, nor under it";
    EXPECT_TRUE(popups()->ratingWaiting());
    seconds(2);
    EXPECT_FALSE(active(kPopUp));
    tap(std::string(kConsent) + "/Card/" + button);
    EXPECT_FALSE(active(kConsent));
    EXPECT_TRUE(ratingShown());
    EXPECT_FALSE(popups()->ratingWaiting());
    tap(std::string(kPopUp) + "/Card/RateLaterButton");
  }
  // A consent accepted, a later launch with the request due: it opens at once.
  seededSince(10 * 60);
  relaunch();
  arriveAt("menu");
  EXPECT_TRUE(ratingShown());
}

TEST(LocalTime, MinutesComponentIsWhatIsLeftAfterWholeHours) {
  const std::pair<int64_t, int> cases[] = {
      {0, 0}, {299, 4}, {300, 5}, {3599, 59}, {3600 + 180, 3}, {3600 + 1800, 30}, {2 * 86400 + 420, 7}, {-600, -10}};
  for (auto [seconds, minutes] : cases) EXPECT_EQ(game::RatingManager::MinutesComponent(seconds), minutes) << seconds;
}

}  // namespace
}  // namespace shell_testing
