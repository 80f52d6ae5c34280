// The video-ad network and the debug log it reports through.
#include "ads_fixture.h"

namespace ads_testing {
namespace {

// Launches the game with a simulated video network and checks what gets loaded and which log lines
// follow. Start-up initialises the network and loads both placements whatever the switch says,
// while showing goes through the ads controller. The test plays the viewer, ending a video with
// finish(), and runs a frame before it reads the log.
class VideoAds : public AdsFixture {};

TEST_F(VideoAds, InitialisedAndLoadedAtEveryLaunchWhateverTheSwitch) {
  std::vector<std::string> heard;
  // Added before the launch to catch the start-up lines. It writes to a local vector, so it is
  // removed again before the test ends.
  const int id = game::AdController::AddDebugListener([&](const std::string& line) { heard.push_back(line); });
  launch({{"useVideoAds", "No"}, {"PromotionServer", ""}});
  frames(3);
  EXPECT_EQ(videoNetwork().gameId(), "1234567");
  EXPECT_TRUE(videoNetwork().testMode());
  EXPECT_EQ(videoNetwork().loads("video"), 1);
  EXPECT_EQ(videoNetwork().loads("rewardedVideo"), 1);
  EXPECT_TRUE(log.contains("Linux supported by the video network"));
  EXPECT_TRUE(log.contains("Init Success"));
  EXPECT_TRUE(log.contains("Load Success: video"));
  EXPECT_EQ(heard, (std::vector<std::string>{"Linux supported by the video network", "Init Success",
                                             "Load Success: video", "Load Success: rewardedVideo"}));
  game::AdController::RemoveDebugListener(id);
  ads()->ToggleTestMode(false);  // after start-up: the field only
  EXPECT_FALSE(ads()->testMode);
  EXPECT_TRUE(videoNetwork().testMode());
}

TEST_F(VideoAds, ShowCompletionGrantsOnlyForTheRewardedPlacementEvenWhenSkipped) {
  launchAnswered("Yes", {{"useAdNetwork", "No"}, {"useVideoAds", "Yes"}, {"AllowCP", "No"}, {"useBrenvoAds", "No"}});
  // Both placements must have loaded, or the first show would fail as not ready.
  ASSERT_TRUE(settle([&] { return videoNetwork().ready("video") && videoNetwork().ready("rewardedVideo"); }));
  ads()->ShowInterstitialAds();
  frames(1);
  EXPECT_TRUE(log.contains("OnVideoShowStarted video"));
  videoNetwork().click();
  videoNetwork().finish(video::VideoEnd::Completed);
  frames(1);
  EXPECT_TRUE(log.contains("OnVideoClicked video"));
  EXPECT_TRUE(log.contains("OnVideoShowCompleted [Completed]: video"));
  EXPECT_FALSE(log.contains("Reward Granted"));

  ads()->ShowRewardedVideo();
  frames(1);
  // Skipping still grants the reward: the placement decides, not how the video ended. The
  // completed "video" above granted none, so the count is 1.
  videoNetwork().finish(video::VideoEnd::Skipped);
  frames(1);
  EXPECT_TRUE(log.contains("OnVideoShowCompleted [Skipped]: rewardedVideo"));
  EXPECT_EQ(log.count("Reward Granted"), 1);

  // Shown once per load; nothing loads it again, so the next request fails to show.
  ads()->ShowInterstitialAds();
  frames(1);
  EXPECT_TRUE(log.contains("OnVideoShowFailed [NotReady]: Placement video is not ready."));
  EXPECT_EQ(videoNetwork().loads("video"), 1);
}

TEST_F(VideoAds, FailuresAreLoggedWithTheirNames) {
  launch({{"PromotionServer", ""}, {"Simulation", {{"videoFills", false}}}});
  frames(3);
  EXPECT_TRUE(log.contains("Load Failed: [NoFill:video] No fill."));
  // The log is not cleared between the two launches, and the last count relies on that.
  relaunch({{"PromotionServer", ""}, {"Simulation", {{"videoInitializes", false}, {"videoSupported", false}}}});
  frames(3);
  EXPECT_TRUE(log.contains("Init Failed: [Internal]: The network could not start."));
  EXPECT_EQ(log.count("Linux supported by the video network"), 1);  // only the first launch's
}

}  // namespace
}  // namespace ads_testing
