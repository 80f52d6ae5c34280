// The remote ad switch against the promotion server's stand-in.
#include "ads_fixture.h"

namespace ads_testing {
namespace {

// Launches the game against a scripted promotion server and checks how its reply decides whether
// ads run at all. The question goes out after the ad network has initialised, and
// remoteSwitchSettled turns true on an answer, on a failure and when no server is set, so a wait
// on it ends in each of those cases. allowAds then tells which way it went. With ads off, the
// house ad and CPManager instances are not created and a request to show an ad shows nothing.
class RemoteSwitch : public AdsFixture {};

TEST_F(RemoteSwitch, AsksOnceWithItsIdentifierAndYesLoadsEverySource) {
  launchAnswered("Yes");
  const auto asked = requestsTo("/cp/cp_manager.php");
  ASSERT_GE(asked.size(), 1u);
  EXPECT_EQ(asked[0]["body"], "request=AdsStatus&identifier=" + platform::Application::identifier());
  EXPECT_TRUE(ads()->allowAds);
  EXPECT_TRUE(log.contains("abcdef"));
  EXPECT_EQ(log.count("Initialization complete."), 2);
  ASSERT_TRUE(settle([&] { return ads()->interstitialAd && ads()->interstitialAd->IsLoaded(); }));
  EXPECT_NE(ads()->bannerView, nullptr);
  EXPECT_NE(ads()->rewardedAd, nullptr);
  EXPECT_NE(game::BrenvoAds::instance.get(), nullptr);
  EXPECT_NE(game::CPManager::instance.get(), nullptr);
  // Once per launch: nothing asks again.
  seconds(2);
  int statusAsks = 0;
  // A prefix test, since the identifier follows in the body and other kinds of request may go to
  // this address.
  for (auto& r : requestsTo("/cp/cp_manager.php"))
    statusAsks += r["body"].get<std::string>().rfind("request=AdsStatus", 0) == 0;
  EXPECT_EQ(statusAsks, 1);
}

TEST_F(RemoteSwitch, AnythingButExactlyYesTurnsAdsOffForTheRun) {
  // The whole reply is compared: a change of case, a space, a line ending or a trailing "$" is
  // enough to turn ads off.
  for (const char* reply : {"yes", "YES", " Yes", "Yes ", "Yes\n", "\r\nYes", "Yes\r\n", "No", "", "Yes$"}) {
    SCOPED_TRACE(testing::Message() << "reply \"" << reply << "\"");
    control("/control/reset");
    if (ads()) relaunch();
    launchAnswered(reply);
    EXPECT_FALSE(ads()->allowAds);
    EXPECT_FALSE(log.contains("abcdef"));
    EXPECT_EQ(ads()->interstitialAd, nullptr);
    EXPECT_EQ(network().loadsStarted(pads::Format::Banner), 0);
    EXPECT_EQ(game::BrenvoAds::instance.get(), nullptr);
    EXPECT_EQ(game::CPManager::instance.get(), nullptr);
    log.clear();
  }
}

TEST_F(RemoteSwitch, AFailingServerLeavesAdsOffWithoutHangingTheGame) {
  struct Case {
    const char* name;
    int status;
    const char* mode;
  };
  for (const Case& c :
       {Case{"error status", 500, ""}, Case{"stall past the time-out", 200, "stall"}, Case{"garbage", 200, "garbage"},
        Case{"10 MB body", 200, "big"}, Case{"dropped connection", 200, "close"}}) {
    SCOPED_TRACE(c.name);
    control("/control/reset");
    // The reply text is "Yes" in each case, so it is the failure that must keep ads off, not the
    // answer.
    answer("cp:AdsStatus", "Yes", c.status, c.mode);
    if (ads())
      relaunch();
    else
      launch();
    // Started after the launch, so the five seconds cover just the wait for the switch to settle.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(settle([&] { return ads()->remoteSwitchSettled; }));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_FALSE(ads()->allowAds);
    ads()->ShowInterstitialAds();
    frames(5);  // the game plays on
    EXPECT_EQ(network().showing(), nullptr);
    EXPECT_TRUE(requestsTo("/brenvo_ads").empty());
  }
}

TEST_F(RemoteSwitch, ARefusedConnectionIsLoggedAndNotRetried) {
  // An https address with nobody listening passes the address check and fails at the connection.
  kel_test::ClosedPort closed;
  launch({{"PromotionServer", "https://127.0.0.1:" + std::to_string(closed.port()) + "/"}});
  ASSERT_TRUE(settle([&] { return ads()->remoteSwitchSettled; }));
  EXPECT_FALSE(ads()->allowAds);
  bool errorLogged = false;
  for (auto& l : log.lines()) errorLogged = errorLogged || l.text.find("127.0.0.1") != std::string::npos;
  EXPECT_TRUE(errorLogged);
}

TEST_F(RemoteSwitch, NoServerConfiguredAsksNobody) {
  launch({{"PromotionServer", ""}, {"GeolocationURL", ""}});
  ASSERT_TRUE(settle([&] { return ads()->remoteSwitchSettled; }));
  seconds(1);
  EXPECT_TRUE(requests().empty());
  EXPECT_FALSE(ads()->allowAds);
  EXPECT_EQ(log.count("AdController: no promotion server configured; ads stay off for this run"), 1);
}

TEST_F(RemoteSwitch, NeverAskedWhenTheNetworkDoesNotFinishInitialising) {
  launch({{"Simulation", {{"networkInitializes", false}}}});
  // A fixed wait, because the test expects no event it could wait for.
  seconds(2);
  EXPECT_TRUE(requests().empty());
  EXPECT_FALSE(ads()->allowAds);
}

}  // namespace
}  // namespace ads_testing
