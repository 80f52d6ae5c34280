// House ads: the details exchange, the pictures, the countdown and the buttons.
#include "ads_fixture.h"

namespace ads_testing {
namespace {

// Gives the house ad scripted server replies and checks what it then shows, requests and opens.
// launchWithDetails sets the replies before the launch, because the launch itself sends the
// details request, and then gives both pictures time to be asked for and applied. After that a
// test works on the one instance behind house(): it reads the texts and sprites, watches the first
// child as the panel that is shown and hidden, and presses buttons by name. Countdown texts depend
// on how far seconds() and frames() have moved the game, so the order of those calls matters.
class HouseAds : public AdsFixture {
 protected:
  // Ads allowed, only house ads on; waits for the details and both pictures.
  void launchWithDetails(const std::string& reply) {
    answer("brenvo:NewRequest", reply);
    answer("brenvo:OnClick", "ok");
    launchAnswered("Yes", {{"useAdNetwork", "No"}, {"AllowCP", "No"}});
    ASSERT_NE(house(), nullptr);
    // The wait's result is not asserted. A reply with too few fields asks for no icon, so the
    // total can stay under 2 and the launch still has to go on.
    settle([&] { return requestsTo("/brenvo_ads/app_banners/").size() + requestsTo("/cp/icons/").size() >= 2; });
    // The count above rises when a picture is requested, not when it has arrived. Tests that check
    // sprites without waiting themselves rely on this extra half second.
    seconds(0.5);
  }
  game::BrenvoAds* house() const { return game::BrenvoAds::instance.get(); }
  engine::Node* panel() const { return house()->node().child(0); }
  void press(const std::string& name) { house()->ButtonMethods(name); }
};

TEST_F(HouseAds, ThreeFieldsFillTheAdAndNameBothPictures) {
  launchWithDetails("Baby Care Day$com.brenvo.babycare$Look after the little one");
  const auto details = requestsTo("/brenvo_ads/brenvoads.php");
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0]["body"], "request=NewRequest");
  EXPECT_EQ(house()->Heading->text, "Baby Care Day");
  EXPECT_EQ(house()->Subtitle->text, "Look after the little one");
  ASSERT_EQ(requestsTo("/cp/icons/").size(), 1u);
  EXPECT_EQ(requestsTo("/cp/icons/")[0]["path"], "/cp/icons/com.brenvo.babycare.png");
  ASSERT_EQ(requestsTo("/brenvo_ads/app_banners/").size(), 1u);
  EXPECT_EQ(requestsTo("/brenvo_ads/app_banners/")[0]["path"], "/brenvo_ads/app_banners/com.brenvo.babycare.png");
  ASSERT_TRUE(settle([&] { return !house()->Icon->sprite.empty() && !house()->Banner->sprite.empty(); }));
  // The sprite field holds a key, and Find turns it into the stored download.
  const auto* icon = game::DownloadedSprites::Find(house()->Icon->sprite);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 2);
}

TEST_F(HouseAds, MoreFieldsUseOnlyTheFirstThree) {
  // The third field stays "Sub", so the surplus is dropped and not joined on to the last field
  // used.
  launchWithDetails("Title$com.brenvo.x$Sub$extra$more");
  EXPECT_EQ(house()->Heading->text, "Title");
  EXPECT_EQ(house()->Subtitle->text, "Sub");
  EXPECT_EQ(requestsTo("/cp/icons/")[0]["path"], "/cp/icons/com.brenvo.x.png");
}

TEST_F(HouseAds, FewerThanThreeFieldsKeepTheTemplatesContent) {
  // Two fields drop the whole reply: even the title that did arrive is not shown.
  launchWithDetails("Only a title$com.brenvo.y");
  EXPECT_EQ(house()->Heading->text, "Another great game");
  EXPECT_TRUE(requestsTo("/cp/icons/").empty());
}

TEST_F(HouseAds, BadPicturesKeepTheTemplatePictures) {
  // The icon fails by status, the banner by content that does not decode. The heading must still
  // change, as the texts do not depend on the pictures.
  answer("icon", "", 500);
  answer("banner", "not a png");
  launchWithDetails("T$com.brenvo.z$S");
  EXPECT_EQ(house()->Heading->text, "T");
  EXPECT_TRUE(house()->Icon->sprite.empty());
  EXPECT_TRUE(house()->Banner->sprite.empty());
}

TEST_F(HouseAds, CountdownSkipCloseAndShowAgain) {
  launchWithDetails("T$com.brenvo.z$S");
  EXPECT_FALSE(panel()->shownSelf());
  ads()->ShowInterstitialAds();  // the house ad is the last fallback
  frames(1);
  EXPECT_TRUE(panel()->shownSelf());
  EXPECT_EQ(house()->SkipAdsCountDownText->text, "5 Sec...");
  // The extra 0.05 s carries the clock past the tick. At about 1.05 s the text is 4, at 4.05 s it
  // is 1, and at 5.05 s the skip button replaces the countdown.
  seconds(1.05);
  EXPECT_EQ(house()->SkipAdsCountDownText->text, "4 Sec...");
  seconds(3);
  EXPECT_EQ(house()->SkipAdsCountDownText->text, "1 Sec...");
  EXPECT_FALSE(house()->SkipButton->shownSelf());
  seconds(1);
  EXPECT_TRUE(house()->SkipButton->shownSelf());
  EXPECT_FALSE(house()->SkipCountDown->shownSelf());

  // Opened first so that CloseAds has a second panel to hide along with the ad.
  press("PrivacyPolicy");
  EXPECT_TRUE(house()->PrivacyPolicyPanel->shownSelf());
  press("CloseAds");
  EXPECT_FALSE(panel()->shownSelf());
  EXPECT_FALSE(house()->PrivacyPolicyPanel->shownSelf());
  EXPECT_FALSE(house()->SkipButton->shownSelf());
  EXPECT_TRUE(house()->SkipCountDown->shownSelf());
  EXPECT_EQ(house()->SkipAdsCountDownText->text, "5 Sec...");

  ads()->ShowInterstitialAds();
  frames(1);
  EXPECT_TRUE(panel()->shownSelf());
  EXPECT_FALSE(house()->SkipButton->shownSelf());
  seconds(1.05);
  EXPECT_EQ(house()->SkipAdsCountDownText->text, "4 Sec...");
}

TEST_F(HouseAds, DownloadNowOpensTheStorePageAndReportsEachPress) {
  launchWithDetails("T$com.brenvo.z$S");
  ads()->ShowInterstitialAds();
  frames(1);
  for (int i = 0; i < 2; ++i) {
    press("DownloadNow");
    EXPECT_EQ(platform::Application::openedAddresses().back(),
              "https://apps.store.example/store/apps/details?id=com.brenvo.z");
  }
  // The details request goes to the same address, so clicks are told apart by their body.
  ASSERT_TRUE(settle([&] {
    int clicks = 0;
    for (auto& r : requestsTo("/brenvo_ads/brenvoads.php")) clicks += r["body"] == "request=OnClick";
    return clicks == 2;
  }));
  EXPECT_TRUE(panel()->shownSelf());  // the ad stays open
  press("");
  press("Unknown");
  EXPECT_TRUE(panel()->shownSelf());
}

TEST_F(HouseAds, TheTemplateFollowsTheOrientationWhenTheSwitchAnswers) {
  using O = platform::ads::ScreenOrientation;
  // AutoRotation counts as portrait.
  for (auto [orientation, portrait] : {std::pair{O::Portrait, true}, std::pair{O::AutoRotation, true},
                                       std::pair{O::PortraitUpsideDown, true}, std::pair{O::LandscapeLeft, false}}) {
    SCOPED_TRACE(static_cast<int>(orientation));
    game::Device::SetOrientation(orientation);
    if (ads())
      relaunch({{"useAdNetwork", "No"}, {"AllowCP", "No"}});
    else
      launchAnswered("Yes", {{"useAdNetwork", "No"}, {"AllowCP", "No"}});
    ASSERT_TRUE(settle([&] { return house() != nullptr; }));
    EXPECT_EQ(house()->node().name, portrait ? "PortraitAds" : "LandscapeAds");
  }
}

}  // namespace
}  // namespace ads_testing
