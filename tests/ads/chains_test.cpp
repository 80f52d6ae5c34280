// The show chains and their fallbacks, the network formats' reloads, RemoveAds and the single
// controller of the run.
#include "ads_fixture.h"

namespace ads_testing {
namespace {

using pads::Fill;
using pads::Format;

class Chains : public AdsFixture {
 protected:
  // Ads allowed; house-ad details stay the template's.
  void allowed(const json& overrides) {
    // The answer is set before the launch because the controller sends its requests while
    // starting. With a 404 for the house ad's request, no details arrive to replace the
    // template's.
    answer("brenvo:NewRequest", "", 404);
    launchAnswered("Yes", overrides);
    ASSERT_TRUE(ads()->allowAds);
    frames(3);
  }
  // False also when no house ad object exists, as with that source switched off. The first child's
  // own flag is what is read, so the order of children in the template matters.
  bool houseAdUp() const {
    auto* h = game::BrenvoAds::instance.get();
    return h && h->node().child(0)->shownSelf();
  }
  // An empty text means the network shows nothing, which lets callers compare with a format name
  // without a null check.
  std::string shownByNetwork() {
    auto s = network().showing();
    return s ? pads::FormatName(s->format()) : "";
  }
};

// Runs each row through both chains in one launch, the pause chain first. The full chain tries
// network, video, then house ad; the pause chain stops after the video. The third row shows the
// difference: with the interstitial held and video off, the full chain gives the house ad and the
// pause chain gives nothing.
TEST_F(Chains, InterstitialAndPauseChainsFallBackInOrder) {
  struct Case {
    const char* name;
    const char* network;
    bool interstitialFills;
    const char* video;
    const char* house;
    const char* interstitialServes;  // "network", "video", "house", "none"
    const char* pauseServes;
  };
  // In the last two rows the interstitial could fill, but the network is switched off, so the
  // chain must pass it over because of the setting and not for want of an ad.
  const Case cases[] = {
      {"loaded interstitial first", "Yes", true, "Yes", "Yes", "network", "network"},
      {"still loading: video", "Yes", false, "Yes", "Yes", "video", "video"},
      {"still loading, no video: house ad only for the full chain", "Yes", false, "No", "Yes", "house", "none"},
      {"network off: video", "No", true, "Yes", "No", "video", "video"},
      {"all off: no ad", "No", true, "No", "No", "none", "none"},
  };
  answer("cp:AdsStatus", "Yes");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One network object serves all rows, so its behaviour goes back to the defaults before a row
    // sets its own; otherwise a setting from an earlier row could decide a later one.
    network().behaviour() = {};
    if (!c.interstitialFills) network().setFill(Format::Interstitial, Fill::Hold);
    const json settings = {
        {"useAdNetwork", c.network}, {"useVideoAds", c.video}, {"useBrenvoAds", c.house}, {"AllowCP", "No"}};
    // Only the first row finds no controller. The later ones relaunch, so each row's switches are
    // read by a fresh start.
    if (ads())
      relaunch(settings);
    else
      launch(settings);
    if (!c.interstitialFills) network().setFill(Format::Interstitial, Fill::Hold);
    // The promotion server's answer comes some frames after the launch; allowAds means nothing
    // until the switch has settled.
    ASSERT_TRUE(settle([&] { return ads()->remoteSwitchSettled; }));
    frames(3);
    ASSERT_TRUE(ads()->allowAds);
    log.clear();

    ads()->ShowInterstitialForPause();
    frames(2);
    // The sources are asked in chain order and the first one showing is named, so a row expecting
    // "video" also proves that the network's interstitial is not up.
    const std::string pause = shownByNetwork() == "interstitial"  ? "network"
                              : !videoNetwork().showing().empty() ? "video"
                              : houseAdUp()                       ? "house"
                                                                  : "none";
    EXPECT_EQ(pause, c.pauseServes);
    // Whatever the pause chain put up must be gone before the full chain runs, or the second
    // reading would see the first ad. Both calls are made in every row, also where that network
    // shows nothing.
    network().close();
    videoNetwork().finish(video::VideoEnd::Completed);
    frames(3);
    if (!c.interstitialFills) network().setFill(Format::Interstitial, Fill::Hold);
    // In the first row the pause show used up the loaded interstitial, so the full chain has to
    // wait for its replacement. Rows with a held interstitial or the network off have nothing to
    // wait for and pass at once.
    settle([&] {
      return !c.interstitialFills || std::string(c.network) == "No" ||
             (ads()->interstitialAd && ads()->interstitialAd->IsLoaded());
    });
    // The video placement shows once per load; give the chain a fresh one.
    if (std::string(c.video) == "Yes") {
      const auto alive = std::make_shared<bool>(true);
      videoNetwork().load("video", nullptr, alive);
      frames(2);
    }

    ads()->ShowInterstitialAds();
    frames(2);
    const std::string full = shownByNetwork() == "interstitial"  ? "network"
                             : !videoNetwork().showing().empty() ? "video"
                             : houseAdUp()                       ? "house"
                                                                 : "none";
    EXPECT_EQ(full, c.interstitialServes);
    // The log was cleared before the pause show, so this count covers both chains. In the last row
    // both find nothing, yet one line is expected: only the full chain reports it, and the pause
    // chain ends silently.
    EXPECT_EQ(log.count("No Ad Found"), std::string(c.interstitialServes) == "none" ? 1 : 0);
    network().close();
    videoNetwork().finish(video::VideoEnd::Completed);
    frames(2);
  }
  answer("cp:AdsStatus", "Yes");
}

// The other sources are switched off, so every show in this test must come from the network's
// interstitial.
TEST_F(Chains, ClosingOrFailingAnInterstitialLoadsTheNextAtOnce) {
  allowed({{"useVideoAds", "No"}, {"AllowCP", "No"}, {"useBrenvoAds", "No"}});
  ASSERT_TRUE(settle([&] { return ads()->interstitialAd->IsLoaded(); }));
  const int before = network().loadsStarted(Format::Interstitial);
  // Keeping the old ad lets the test compare it with its replacement and check that it was
  // destroyed, after the controller's field has moved on.
  auto first = ads()->interstitialAd;
  ads()->ShowInterstitialAds();
  frames(2);
  EXPECT_TRUE(log.contains("Interstitial ad opening."));
  EXPECT_TRUE(log.contains("Interstitial ad recorded an impression."));
  EXPECT_TRUE(log.contains("Interstitial ad received a paid event. (currency: USD, value: 12000"));
  ASSERT_TRUE(network().close());
  frames(1);
  EXPECT_EQ(network().loadsStarted(Format::Interstitial), before + 1);
  EXPECT_NE(ads()->interstitialAd, first);
  EXPECT_TRUE(first->destroyed());

  // A show failure also starts a new load; no-fill retries without limit.
  ASSERT_TRUE(settle([&] { return ads()->interstitialAd->IsLoaded(); }));
  // Set only once the replacement has loaded: the show needs a loaded ad to fail on, and the load
  // that follows must then meet the no-fill.
  network().behaviour().failShows = true;
  network().setFill(Format::Interstitial, Fill::NoFill);
  ads()->ShowInterstitialAds();
  frames(1);
  EXPECT_EQ(network().loadsStarted(Format::Interstitial), before + 2);
  network().behaviour().failShows = false;
  frames(10);
  // Closing made it before + 1 and the failed show before + 2, so ten frames must bring at least
  // four retries. It is a lower bound because the exact number per frame is not part of the rule.
  EXPECT_GE(network().loadsStarted(Format::Interstitial), before + 6);
}

TEST_F(Chains, RewardedAdsRewardReloadAndTheRewardedInterstitialShowsOnce) {
  allowed({{"useVideoAds", "No"}, {"AllowCP", "No"}, {"useBrenvoAds", "No"}});
  // Both formats must be ready, so that the rewarded ad is served first by preference and not
  // because the other was still loading.
  ASSERT_TRUE(settle([&] { return ads()->rewardedAd->IsLoaded() && ads()->rewardedInterstitialAd; }));
  EXPECT_TRUE(ads()->isRewardedVideoAvailable());
  const int loads = network().loadsStarted(Format::Rewarded);
  ads()->ShowRewardedVideo();
  frames(1);
  ASSERT_EQ(shownByNetwork(), "rewarded");
  network().reward();
  frames(1);
  EXPECT_TRUE(log.contains("User earned Reward ad reward: 10"));
  EXPECT_EQ(log.count("Reward Granted"), 1);
  network().close();
  frames(1);
  EXPECT_EQ(network().loadsStarted(Format::Rewarded), loads + 1);

  // Failure to show: logged and reloaded.
  network().behaviour().failShows = true;
  ads()->ShowRewardedVideo();
  frames(1);
  EXPECT_TRUE(log.contains("Reward ad failed to show with error: The ad failed to present."));
  EXPECT_EQ(network().loadsStarted(Format::Rewarded), loads + 2);
  network().behaviour().failShows = false;

  // The rewarded interstitial, reached only without a rewarded ad.
  ads()->rewardedAd.reset();
  // Clearing drops the "Reward Granted" line of the first ad, so the count of 1 below belongs to
  // the rewarded interstitial alone.
  log.clear();
  ads()->ShowRewardedVideo();
  frames(1);
  ASSERT_EQ(shownByNetwork(), "rewarded-interstitial");
  EXPECT_TRUE(log.contains("Rewarded Interstitial ad presented."));
  network().reward();
  frames(1);
  EXPECT_TRUE(log.contains("Rewarded Interstitial ad Rewarded : 10"));
  EXPECT_EQ(log.count("Reward Granted"), 1);
  network().close();
  frames(1);
  EXPECT_TRUE(log.contains("Rewarded Interstitial ad dismissed."));
  // Unlike the other formats, this one is not loaded again after its dismissal: the field is empty
  // and the load count stays at 1. With the rewarded ad reset above, no reward is on offer any
  // more.
  EXPECT_EQ(ads()->rewardedInterstitialAd, nullptr);
  EXPECT_EQ(network().loadsStarted(Format::RewardedInterstitial), 1);
  EXPECT_FALSE(ads()->isRewardedVideoAvailable());
}

TEST_F(Chains, RewardedChainPrefersTheVideoNetworkOverTheRewardedInterstitial) {
  allowed({{"useVideoAds", "Yes"}, {"AllowCP", "No"}, {"useBrenvoAds", "No"}});
  // Both candidates are ready before the rewarded ad is taken away, so the result shows the order
  // of the chain and not which one loaded first.
  ASSERT_TRUE(settle([&] { return ads()->rewardedInterstitialAd && videoNetwork().ready("rewardedVideo"); }));
  ads()->rewardedAd.reset();
  ads()->ShowRewardedVideo();
  frames(1);
  EXPECT_EQ(videoNetwork().showing(), "rewardedVideo");
  EXPECT_EQ(network().showing(), nullptr);
}

TEST_F(Chains, BannerSitsWhereConfiguredAndAFailedOneStaysAbsent) {
  for (auto [pos, expected] : {std::pair{"Top", pads::BannerPlace::Top}, std::pair{"Bottom", pads::BannerPlace::Bottom}}) {
    if (ads())
      relaunch({{"bannerPos", pos}});
    else
      allowed({{"bannerPos", pos}});
    ASSERT_TRUE(settle([&] { return ads()->bannerView && ads()->bannerView->loaded(); }));
    EXPECT_EQ(ads()->bannerView->position(), expected);
    EXPECT_EQ(ads()->bannerView->size().width, 320);
    EXPECT_EQ(ads()->bannerView->size().height, 50);
  }
  // Hiding and showing act on the same view. Destroying marks it destroyed but leaves the field
  // set, so a bannerView that is not null is no proof of a live banner.
  ads()->hideBannerAd();
  EXPECT_FALSE(ads()->bannerView->visible());
  ads()->ShowBannerAds();
  EXPECT_TRUE(ads()->bannerView->visible());
  ads()->DestroyBannerAd();
  EXPECT_TRUE(ads()->bannerView->destroyed());
  EXPECT_NE(ads()->bannerView, nullptr);  // the field keeps it

  const int banners = network().loadsStarted(Format::Banner);
  relaunch({{"Simulation", {{"fillBanner", false}}}});
  ASSERT_TRUE(settle([&] { return log.contains("Banner ad failed to load with error: No fill."); }));
  // Time for a retry to show itself. The count then stands at one load for the relaunch: a banner
  // without fill is not asked for again, while an interstitial is.
  seconds(1);
  EXPECT_EQ(network().loadsStarted(Format::Banner), banners + 1);
  EXPECT_FALSE(ads()->bannerView->loaded());
}

TEST_F(Chains, RemoveAdsSilencesEveryShowInThisAndLaterLaunches) {
  allowed({{"useVideoAds", "Yes"}, {"AllowCP", "No"}});
  // Ads must be loaded before they are removed, otherwise the silence checked below could simply
  // mean there was nothing to show.
  ASSERT_TRUE(settle([&] { return ads()->interstitialAd->IsLoaded() && ads()->bannerView->loaded(); }));
  ads()->RemoveAds();
  EXPECT_EQ(platform::SavedKeys::GetInt("RemoveAds"), 1);
  // The missing "No Ad Found" shows that the calls stop before entering the chain, rather than
  // running through it and finding nothing.
  auto tryEverything = [&] {
    log.clear();
    ads()->ShowInterstitialAds();
    ads()->ShowInterstitialForPause();
    ads()->ShowRewardedVideo();
    ads()->hideBannerAd();
    frames(2);
    EXPECT_EQ(network().showing(), nullptr);
    EXPECT_EQ(videoNetwork().showing(), "");
    EXPECT_FALSE(log.contains("No Ad Found"));
    EXPECT_TRUE(ads()->bannerView->visible());  // neither hidden nor withdrawn
  };
  tryEverything();
  relaunch({{"useVideoAds", "Yes"}, {"AllowCP", "No"}});
  ASSERT_TRUE(settle([&] { return ads()->remoteSwitchSettled && ads()->bannerView && ads()->bannerView->loaded(); }));
  EXPECT_TRUE(ads()->allowAds);  // the sources still load
  ASSERT_TRUE(settle([&] { return ads()->interstitialAd->IsLoaded(); }));
  // Two separate conditions: allowAds follows the promotion server and stays true, while
  // AdsEnabled also respects the saved RemoveAds key, which outlives the relaunch.
  EXPECT_FALSE(ads()->AdsEnabled());
  tryEverything();
}

// Test mode is on unless a launch turns it off, and then the configured units are overwritten, so
// "mine" survives only with testMode false.
TEST_F(Chains, TestModeUsesTheSampleUnitsAndTheBannerSharesTheAppOpenOne) {
  launch({{"BannerID", "mine"}, {"AppOpenID", "mine2"}});
  EXPECT_EQ(ads()->BannerID, "sample/app-open");
  EXPECT_EQ(ads()->AppOpenID, ads()->BannerID);
  EXPECT_EQ(ads()->InterstitialID, "sample/interstitial");
  relaunch({{"testMode", false}, {"BannerID", "mine"}});
  EXPECT_EQ(ads()->BannerID, "mine");
}

TEST_F(Chains, StartUpConfiguresTheNetworkInEveryMode) {
  // The hash has 32 uppercase hexadecimal digits and is added after "SIMULATOR". The same digits
  // in lowercase are refused below, leaving "SIMULATOR" alone and a log line that names the
  // setting.
  launch({{"testMode", false}, {"TestDeviceHash", "0123456789ABCDEF0123456789ABCDEF"}});
  EXPECT_TRUE(network().iosPauseOnBackground());
  EXPECT_EQ(network().requestConfiguration().childAudience, -1);
  EXPECT_EQ(network().requestConfiguration().testDevices,
            (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
  relaunch({{"TestDeviceHash", "0123456789abcdef0123456789abcdef"}});
  EXPECT_EQ(network().requestConfiguration().testDevices, (std::vector<std::string>{"SIMULATOR"}));
  bool reported = false;
  for (auto& l : log.lines()) reported = reported || l.text.find("TestDeviceHash") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(Chains, ASecondControllerIsRemovedAtTheEndOfTheFrameAndDoesNothing) {
  launch();
  game::AdController* first = ads();
  // Taken before the second controller exists, so the last check can tell that it registered no
  // notification channel of its own.
  const auto reminders = platform::notifications::NotificationCenter::Default().channelRegistrations();
  ASSERT_TRUE(eng.LoadSceneText(json{{"objects", {{{"name", "Again"}, {"components", {settings()}}}}}}.dump(),
                                "again.json", "again"));
  // Right after the load the object is still there; it disappears only once a frame has run. Code
  // running in that same frame can still meet the second controller.
  engine::Node* again = eng.FindPath("Again");
  ASSERT_NE(again, nullptr);
  frames(1);
  EXPECT_EQ(eng.FindPath("Again"), nullptr);
  EXPECT_EQ(ads(), first);
  EXPECT_EQ(network().initializeCalls(), 1);
  EXPECT_EQ(videoNetwork().initializeCalls(), 1);
  // A further second gives any delayed start of the removed controller the chance to show up in
  // the counts.
  seconds(1);
  EXPECT_EQ(network().initializeCalls(), 1);
  EXPECT_EQ(platform::notifications::NotificationCenter::Default().channelRegistrations(), reminders);
}

TEST_F(Chains, TheSharedPrivacyPageFollowsTheServerAndOwnPagesCanMove) {
  launch({{"StoreName", "Tandrel"}, {"PrivacyPages", {"https://own.example/p", "https://stale.example/shared"}}});
  ads()->PrivacyPolicy();
  EXPECT_EQ(platform::Application::openedAddresses().back(), "https://own.example/p");
  // The store is changed on the running controller, so the page is chosen at each call and not
  // fixed at the start. These three stores share the page on the promotion server.
  for (auto shared : {game::StoreName::Morvik, game::StoreName::Quelto, game::StoreName::Yarrowin}) {
    ads()->storeName = shared;  // a list entry does not move the shared page
    ads()->PrivacyPolicy();
    EXPECT_EQ(platform::Application::openedAddresses().back(), peer_->url("/privacy_policy.html"));
  }
}

}  // namespace
}  // namespace ads_testing
