// Esc (the back key) over an ad on the menu, with the game as shipped and the promotion server at
// the loopback stand-in: it closes the ad on top as its close button would, rewards as that button
// would, and the menu behind does not hear the same press (no quit question opens under the ad).
#include <functional>
#include <string>

#include "ads/BrenvoAds.h"
#include "ads_fixture.h"
#include "engine/input/input.h"
#include "platform/fader/fader.h"

namespace {

namespace Key = engine::Key;
constexpr const char* kQuit = "PopUpManager/PopUp";
constexpr const char* kOverlay = "AdNetworkOverlay";

// Declared ahead because BackCase's functions take the fixture by reference before the class is
// defined.
class BackKeyOverAds;
struct BackCase {
  const char* name;
  std::function<void(BackKeyOverAds&)> stage;
  std::function<void(BackKeyOverAds&)> expect;
};
// GoogleTest finds this by overload and prints a case by its name instead of dumping the struct's
// bytes.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

// The using-declarations make inherited fixture members public: the lambdas in kCases are not
// members, so they could not reach protected ones.
class BackKeyOverAds : public ads_testing::AdsFixture, public testing::WithParamInterface<BackCase> {
 public:
  using AdsFixture::active;
  using AdsFixture::ads;
  using AdsFixture::frames;
  using AdsFixture::log;
  using AdsFixture::network;
  using AdsFixture::sceneName;
  using AdsFixture::seconds;
  using AdsFixture::settle;
  void menuWithAds() {
    platform::SavedKeys::SetInt("PolicyAccepted", 1);
    launchGameWithAdsOn();
    // A failed ASSERT inside a helper returns from that helper only, so the caller has to look for
    // the failure itself.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(settle([&] { return ads() && ads()->remoteSwitchSettled && ads()->allowAds; }));
    ASSERT_TRUE(load("menu"));
    frames(2);
    ASSERT_TRUE(runUntil([] { return !platform::Fader::Fading(); }, 5));
    ASSERT_EQ(sceneName(), "menu");
    frames(30);
    // The quit question must be closed before the press, or finding it open afterwards would prove
    // nothing.
    ASSERT_FALSE(active(kQuit));
  }
  void press(engine::KeyName k) { pressKey(k); }
  bool overlayUp() const { return active(kOverlay); }
  // Null until the house ad component exists, which houseUp() counts as not showing.
  engine::Node* housePanel() const {
    auto* h = game::BrenvoAds::instance.get();
    return h ? h->node().child(0) : nullptr;
  }
  bool houseUp() const { return housePanel() && housePanel()->shownInTree(); }
  void houseAd() {
    ASSERT_TRUE(settle([&] { return game::BrenvoAds::instance.get() != nullptr; }));
    // As the ad controller shows one when the network has none.
    game::BrenvoAds* house = game::BrenvoAds::instance.get();
    house->StartRoutine(house->CountDown());
    frames(2);
    ASSERT_TRUE(houseUp());
  }
  void houseAdWithSkip() {
    houseAd();
    // Lets the countdown run until the skip button shows; houseAd() alone stops two frames in,
    // while there is still nothing to skip.
    seconds(5.5);
    ASSERT_TRUE(active(game::BrenvoAds::instance->SkipButton->path()));
  }
};


const BackCase kCases[] = {
    {"ClosesTheInterstitial",
     [](BackKeyOverAds& d) {
       ASSERT_TRUE(d.settle([&] { return d.ads()->interstitialAd && d.ads()->interstitialAd->IsLoaded(); }));
       d.ads()->ShowInterstitialAds();
       d.frames(2);
       ASSERT_TRUE(d.overlayUp());
     },
     [](BackKeyOverAds& d) {
       EXPECT_FALSE(d.overlayUp());
       // The network must also have let go of the ad, not merely hidden its overlay.
       EXPECT_EQ(d.network().showing(), nullptr);
     }},
    {"ClosesARewardedAdEarlyWithoutItsReward",
     [](BackKeyOverAds& d) {
       ASSERT_TRUE(d.settle([&] { return d.ads()->rewardedAd && d.ads()->rewardedAd->IsLoaded(); }));
       d.ads()->ShowRewardedVideo();
       d.frames(2);
       ASSERT_TRUE(d.overlayUp());
     },
     [](BackKeyOverAds& d) {
       EXPECT_FALSE(d.overlayUp());
       // The press comes two frames after the ad opens, so closing it that early must leave no
       // reward in the log.
       EXPECT_EQ(d.log.count("Reward Granted"), 0);
     }},
    {"SkipsTheHouseAdOnceItsSkipButtonShows", [](BackKeyOverAds& d) { d.houseAdWithSkip(); },
     [](BackKeyOverAds& d) { EXPECT_FALSE(d.houseUp()); }},
    {"WaitsOutTheHouseAdsCountdownAndAsksNothing", [](BackKeyOverAds& d) { d.houseAd(); },
     [](BackKeyOverAds& d) { EXPECT_TRUE(d.houseUp()) << "no skip button to press yet"; }},
    {"ClosesTheHouseAdsPrivacyNoteFirst",
     [](BackKeyOverAds& d) {
       // The note is opened over an ad that could already be skipped, so a single press has two
       // things it might close: only the note may go, and the ad must stay up.
       d.houseAdWithSkip();
       game::BrenvoAds::instance->ButtonMethods("PrivacyPolicy");
       d.frames(1);
     },
     [](BackKeyOverAds& d) {
       EXPECT_FALSE(d.active(game::BrenvoAds::instance->PrivacyPolicyPanel->path()));
       EXPECT_TRUE(d.houseUp());
     }},
};

// Each case stages its ad, gets one press and checks its own outcome; the two checks at the end
// hold for every case, whether or not the press closed anything.
TEST_P(BackKeyOverAds, ClosesTheAdOnTopAndNothingBehind) {
  const BackCase& c = GetParam();
  menuWithAds();
  if (HasFatalFailure()) return;
  c.stage(*this);
  if (HasFatalFailure()) return;
  press(Key::Back);
  c.expect(*this);
  EXPECT_FALSE(active(kQuit)) << "the menu heard the same press";
  EXPECT_EQ(sceneName(), "menu");
}

// The case name becomes the test's suffix, as in
// Menu/BackKeyOverAds.ClosesTheAdOnTopAndNothingBehind/ClosesTheInterstitial, so names must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Menu, BackKeyOverAds, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BackCase>& i) { return std::string(i.param.name); });

}  // namespace
