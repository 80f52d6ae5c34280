// The app-open ad: shown on a return to the foreground, for four hours, once.
#include "ads_fixture.h"

namespace ads_testing {
namespace {

using platform::Application::Focus;

class AppOpen : public AdsFixture {
 protected:
  // Leaves the ad loaded but not shown, with the cross-promotion and house ads switched off. A
  // failed ASSERT here ends this helper and not the test that called it.
  void loaded() {
    launchAnswered("Yes", {{"AllowCP", "No"}, {"useBrenvoAds", "No"}});
    ASSERT_TRUE(settle([&] { return ads()->appOpenAd != nullptr; }));
    EXPECT_TRUE(log.contains("App Open ad loaded. Please background the app and return."));
    EXPECT_EQ(ads()->appOpenAd->orientation(), pads::ScreenOrientation::Portrait);
  }
  // The focus change as the desktop reports it; its callback arrives from the network's thread.
  void focus(Focus f) {
    platform::Application::notifyFocus(f);
    frames(1);
  }
  bool appOpenShowing() {
    auto s = network().showing();
    return s && s->format() == pads::Format::AppOpen;
  }
};

// Follows one ad from load to dismissal. Going to the background only logs; the return puts the ad
// on screen, and the opened message follows a frame later.
TEST_F(AppOpen, ShowsOnceOnReturnAndNeverAgainThisLaunch) {
  loaded();
  focus(Focus::Background);
  EXPECT_TRUE(log.contains("App State is Background"));
  EXPECT_FALSE(appOpenShowing());
  focus(Focus::Foreground);
  EXPECT_TRUE(log.contains("App State is Foreground"));
  EXPECT_TRUE(appOpenShowing());
  frames(1);
  EXPECT_TRUE(log.contains("App Open ad opened."));
  EXPECT_TRUE(ads()->isShowingAppOpenAd);
  focus(Focus::Foreground);  // while on screen: nothing more
  focus(Focus::Foreground);
  EXPECT_EQ(log.count("App Open ad opened."), 1);
  ASSERT_TRUE(network().close());
  frames(1);
  EXPECT_TRUE(log.contains("App Open ad dismissed."));
  EXPECT_FALSE(ads()->isShowingAppOpenAd);
  EXPECT_EQ(ads()->appOpenAd, nullptr);
  focus(Focus::Background);
  focus(Focus::Foreground);
  EXPECT_FALSE(appOpenShowing());
  // The count of 1 shows why the second return stays empty: dismissal cleared the ad and started
  // no new load.
  EXPECT_EQ(network().loadsStarted(pads::Format::AppOpen), 1);
}

TEST_F(AppOpen, ExpiresFourHoursAfterLoading) {
  loaded();
  // The test's clock moves only through advanceClock, so the age is exact: at 14399 seconds the ad
  // is still available, at 14400 it has expired.
  advanceClock(4 * 3600 - 1);
  EXPECT_TRUE(ads()->IsAppOpenAdAvailable());
  advanceClock(1);
  EXPECT_FALSE(ads()->IsAppOpenAdAvailable());
  focus(Focus::Foreground);
  EXPECT_FALSE(appOpenShowing());
  EXPECT_NE(ads()->appOpenAd, nullptr);  // held, never shown
}

TEST_F(AppOpen, AFailedPresentationIsHandledLikeADismissal) {
  loaded();
  // Set after loading, so that the presentation fails and not the load.
  network().behaviour().failShows = true;
  focus(Focus::Foreground);
  frames(1);
  EXPECT_TRUE(log.contains("App Open ad failed to present with error: The ad failed to present."));
  EXPECT_FALSE(ads()->isShowingAppOpenAd);
  EXPECT_EQ(ads()->appOpenAd, nullptr);
}

TEST_F(AppOpen, ShowsEvenAfterRemoveAdsAndAFailedLoadLeavesNone) {
  loaded();
  // Unlike the interstitial and rewarded chains, the app-open ad ignores RemoveAds.
  ads()->RemoveAds();
  focus(Focus::Foreground);
  EXPECT_TRUE(appOpenShowing());
  network().close();
  relaunch({{"AllowCP", "No"}, {"useBrenvoAds", "No"}, {"Simulation", {{"fillAppOpen", false}}}});
  // The first run loaded its ad, so this line can only come from the relaunch, and the focus
  // change below meets a load that has already failed.
  ASSERT_TRUE(settle([&] { return log.contains("App Open ad failed to load with error: No fill."); }));
  focus(Focus::Foreground);
  EXPECT_FALSE(appOpenShowing());
}

}  // namespace
}  // namespace ads_testing
