// The video-ad network and the debug log it reports through.
#include "ads_fixture.h"

namespace ads_testing {
namespace {

class VideoAds : public AdsFixture {};

TEST_F(VideoAds, InitialisedAndLoadedAtEveryLaunchWhateverTheSwitch) {
  std::vector<std::string> heard;
  const int id = game::AdController::AddDebugListener([&](const std::string& line) { heard.push_back(line); });
  launch({{"useVideoAds", "No"}, {"PromotionServer", ""}});
  frames(3);
  EXPECT_EQ(videoNetwork().gameId(), "1234567");
  EXPECT_TRUE(videoNetwork().testMode());
  EXPECT_EQ(videoNetwork().loads("video"), 1);
  EXPECT_EQ(videoNetwork().loads("rewardedVideo"), 1);
  EXPECT_TRUE(log.contains("Linux supported by Advertisement"));
  EXPECT_TRUE(log.contains("Init Success"));
  EXPECT_TRUE(log.contains("Load Success: video"));
  EXPECT_EQ(heard, (std::vector<std::string>{"Linux supported by Advertisement", "Init Success", "Load Success: video",
                                              "Load Success: rewardedVideo"}));
  game::AdController::RemoveDebugListener(id);
  ads()->ToggleTestMode(false);  // after start-up: the field only
  EXPECT_FALSE(ads()->testMode);
  EXPECT_TRUE(videoNetwork().testMode());
}

TEST_F(VideoAds, ShowCompletionGrantsOnlyForTheRewardedPlacementEvenWhenSkipped) {
  launchAnswered("Yes", {{"useAdmob", "No"}, {"useVideoAds", "Yes"}, {"AllowCP", "No"}, {"useBrenvoAds", "No"}});
  ASSERT_TRUE(settle([&] { return videoNetwork().ready("video") && videoNetwork().ready("rewardedVideo"); }));
  ads()->ShowInterstitialAds();
  frames(1);
  EXPECT_TRUE(log.contains("OnUnityAdsShowStart video"));
  videoNetwork().click();
  videoNetwork().finish(video::ShowCompletionState::COMPLETED);
  frames(1);
  EXPECT_TRUE(log.contains("OnUnityAdsShowClick video"));
  EXPECT_TRUE(log.contains("OnUnityAdsShowComplete [COMPLETED]: video"));
  EXPECT_FALSE(log.contains("Reward Granted"));

  ads()->ShowRewardedVideo();
  frames(1);
  videoNetwork().finish(video::ShowCompletionState::SKIPPED);
  frames(1);
  EXPECT_TRUE(log.contains("OnUnityAdsShowComplete [SKIPPED]: rewardedVideo"));
  EXPECT_EQ(log.count("Reward Granted"), 1);

  // Shown once per load; nothing loads it again, so the next request fails to show.
  ads()->ShowInterstitialAds();
  frames(1);
  EXPECT_TRUE(log.contains("OnUnityAdsShowFailure [NOT_READY]: Placement video is not ready."));
  EXPECT_EQ(videoNetwork().loads("video"), 1);
}

TEST_F(VideoAds, FailuresAreLoggedWithTheirNames) {
  launch({{"PromotionServer", ""}, {"Simulation", {{"videoFills", false}}}});
  frames(3);
  EXPECT_TRUE(log.contains("Load Failed: [NO_FILL:video] No fill."));
  relaunch({{"PromotionServer", ""}, {"Simulation", {{"videoInitializes", false}, {"videoSupported", false}}}});
  frames(3);
  EXPECT_TRUE(log.contains("Init Failed: [INTERNAL_ERROR]: The network could not start."));
  EXPECT_EQ(log.count("Linux supported by Advertisement"), 1);  // only the first launch's
}

}  // namespace
}  // namespace ads_testing
