// Cross-promotion: geolocation, the promotion request, the icon and the click report.
#include <cstdlib>
#include <fstream>

#include "ads_fixture.h"
#include "engine/core/clean_text.h"

namespace ads_testing {
namespace {

// Latitude is a number and longitude a text, so both forms must be read. "region" differs from
// "continent" on purpose: the promotion request sends the continent as its region.
constexpr const char* kGeo =
    R"({"status":"success","continent":"Europe","country":"Portugal","city":"Lisboa","region":"11","lat":38.72,"lon":"-9.13","isp":"x"})";

class CrossPromotion : public AdsFixture {
 protected:
  // The answers are in place before the launch because the chain of requests starts by itself:
  // location first, then the promotion, then the icon. The network and the house ad are off by
  // default, so their traffic stays out of the way.
  void launchPromoting(const std::string& reply,
                       const json& overrides = {{"useAdNetwork", "No"}, {"useBrenvoAds", "No"}}) {
    answer("geo", kGeo);
    answer("cp:NewRequest", reply);
    answer("cp:ClickUpdate", "ok");
    launchAnswered("Yes", overrides);
    ASSERT_NE(cp(), nullptr);
    settle([&] { return newRequests().size() == 1; });
    seconds(0.5);
    // After "No" there is no event to wait for, so a condition that is never true just lets half a
    // second pass, in which a wrong icon request would arrive. Otherwise the wait ends when the
    // icon is ready.
    if (reply == "No")
      settle([] { return false; }, 0.5);
    else
      settle([&] { return cp()->CPAvailable; });
  }
  game::CPManager* cp() const { return game::CPManager::instance.get(); }
  engine::Node* iconButton() const { return cp()->node().child(0); }
  // Click reports go to the same page as promotion requests, so the start of the body tells them
  // apart.
  static std::vector<json> newRequests() {
    std::vector<json> out;
    for (auto& r : requestsTo("/cp/cp_manager.php"))
      if (r["body"].get<std::string>().rfind("request=NewRequest", 0) == 0) out.push_back(r);
    return out;
  }
};

TEST_F(CrossPromotion, SendsTheLocationInOrderAndShowsTheIconOnRequest) {
  launchPromoting("com.brenvo.cooking");
  ASSERT_EQ(newRequests().size(), 1u);
  // The whole body is compared, which pins the order of the fields as well as their values: Lon
  // comes before Lat, and region holds "Europe", not the "11" of the location's own region field.
  EXPECT_EQ(newRequests()[0]["body"],
            "request=NewRequest&identifier=" + platform::Application::identifier() +
                "&city=Lisboa&country=Portugal&region=Europe&platform=Android&Lon=-9.13&Lat=38.72");
  EXPECT_EQ(cp()->SelectedIdentifier, "com.brenvo.cooking");
  ASSERT_TRUE(cp()->CPAvailable);
  EXPECT_EQ(requestsTo("/cp/icons/")[0]["path"], "/cp/icons/com.brenvo.cooking.png");
  EXPECT_FALSE(iconButton()->shownSelf());  // downloading does not show it
  ads()->ShowCP();
  EXPECT_TRUE(iconButton()->shownSelf());
  ads()->HideCP();
  EXPECT_FALSE(iconButton()->shownSelf());
}

TEST_F(CrossPromotion, NoMeansNoIconAndShowDoesNothingWhileHideStillHides) {
  launchPromoting("No");
  EXPECT_FALSE(cp()->CPAvailable);
  EXPECT_TRUE(requestsTo("/cp/icons/").empty());
  ads()->ShowCP();
  EXPECT_FALSE(iconButton()->shownSelf());
  // Shown by hand, since ShowCP refuses without a promotion. Only then can the test see that
  // HideCP works without that condition.
  iconButton()->SetShown(true);
  ads()->HideCP();
  EXPECT_FALSE(iconButton()->shownSelf());
}

TEST_F(CrossPromotion, ATrailingLineBreakStaysInTheIdentifierAndIsEscapedInAddresses) {
  launchPromoting("com.brenvo.cooking\n");
  // The identifier is kept as received, line break included; the escaping to %0A happens only
  // where an address is built from it.
  EXPECT_EQ(cp()->SelectedIdentifier, "com.brenvo.cooking\n");
  ASSERT_EQ(requestsTo("/cp/icons/").size(), 1u);
  EXPECT_EQ(requestsTo("/cp/icons/")[0]["path"], "/cp/icons/com.brenvo.cooking%0A.png");
  cp()->OnCPIconClick();
  EXPECT_EQ(platform::Application::openedAddresses().back(),
            "https://apps.store.example/store/apps/details?id=com.brenvo.cooking%0A");
}

TEST_F(CrossPromotion, EachClickOpensTheStoreAndReportsOnceUnlessOffline) {
  launchPromoting("com.brenvo.cooking");
  auto clicks = [] {
    int n = 0;
    for (auto& r : requestsTo("/cp/cp_manager.php"))
      n += r["body"] == "request=ClickUpdate&identifier=" + platform::Application::identifier();
    return n;
  };
  cp()->OnCPIconClick();
  cp()->OnCPIconClick();
  // Each finished report logs one "Done", so two lines mean both clicks have reached the server
  // before they are counted.
  ASSERT_TRUE(settle([&] { return log.count("Done") == 2; }));
  EXPECT_EQ(clicks(), 2);
  game::Device::SetNetworkReachable(false);
  const size_t opened = platform::Application::openedAddresses().size();
  cp()->OnCPIconClick();
  // Gives a report sent by mistake time to arrive. The store still opens while offline, but the
  // count stays at 2.
  seconds(0.5);
  EXPECT_EQ(platform::Application::openedAddresses().size(), opened + 1);
  EXPECT_EQ(clicks(), 2);
}

TEST_F(CrossPromotion, GeolocationFailuresAreErrorsThatNameThePageButNotTheKey) {
  // The ampersand in the key is there to test escaping: sent as it is, it would end the key
  // parameter early, so the request must carry %26.
  setenv("KELVORA_GEOLOCATION_KEY", "s3cret-key&x", 1);
  // Settings are gathered again after the variable is set and before the launch, so the controller
  // starts with this key.
  gatherSettings();
  struct Case {
    int status;
    const char* mode;
    const char* body;
    const char* expected;
  };
  // A bad status gives "HTTP Error", while a reply that cannot be read, one that is valid JSON but
  // a list, and one that never finishes all give plain "Error".
  for (const Case& c : {Case{500, "", "boom", "json: HTTP Error: "}, Case{200, "garbage", "", "json: Error: "},
                        Case{200, "", "[1,2]", "json: Error: "}, Case{200, "stall", "", "json: Error: "}}) {
    SCOPED_TRACE(c.expected + std::string(c.mode));
    control("/control/reset");
    answer("cp:AdsStatus", "Yes");
    answer("geo", c.body, c.status, c.mode);
    if (ads())
      relaunch({{"useAdNetwork", "No"}, {"useBrenvoAds", "No"}});
    else
      launchAnswered("Yes", {{"useAdNetwork", "No"}, {"useBrenvoAds", "No"}});
    ASSERT_TRUE(settle([&] {
      for (auto& l : log.lines())
        if (l.level == engine::LogLevel::Error && l.text.rfind(c.expected, 0) == 0) return true;
      return false;
    }));
    // Without a location the chain ends here; no promotion request goes out with empty fields.
    EXPECT_TRUE(newRequests().empty());
    for (auto& l : log.lines()) EXPECT_EQ(l.text.find("s3cret"), std::string::npos) << l.text;
    ASSERT_FALSE(requestsTo("/geo").empty());
    EXPECT_NE(requestsTo("/geo")[0]["path"].get<std::string>().find("key=s3cret-key%26x"), std::string::npos);
    // Three cases expect the same start of line, so an error left from one would end the wait of
    // the next before its own failure happened.
    log.clear();
  }
}

TEST_F(CrossPromotion, TheKeyMayComeFromTheUsersConfig) {
  // The temporary stream closes at the end of this statement, so the file is complete when
  // gatherSettings reads it.
  std::ofstream(dataDir_ / "config.json") << R"({"geolocationKey": "from-config"})";
  gatherSettings();
  answer("geo", kGeo);
  answer("cp:NewRequest", "No");
  launchAnswered("Yes", {{"useAdNetwork", "No"}, {"useBrenvoAds", "No"}});
  ASSERT_TRUE(settle([] { return !requestsTo("/geo").empty(); }));
  EXPECT_NE(requestsTo("/geo")[0]["path"].get<std::string>().find("&key=from-config"), std::string::npos);
}

TEST_F(CrossPromotion, NothingIsRequestedWhenOfflineAtStart) {
  // Set before the launch, because reachability matters at the start of the chain. The second that
  // follows would be enough for a location request to appear.
  game::Device::SetNetworkReachable(false);
  launchAnswered("Yes", {{"useAdNetwork", "No"}, {"useBrenvoAds", "No"}});
  seconds(1);
  EXPECT_TRUE(requestsTo("/geo").empty());
  EXPECT_FALSE(cp()->CPAvailable);
}

TEST_F(CrossPromotion, FailedPromotionRequestOrIconLeavesNoIcon) {
  for (auto [key, status] : {std::pair{"cp:NewRequest", 500}, std::pair{"icon", 404}}) {
    SCOPED_TRACE(key);
    control("/control/reset");
    answer("cp:AdsStatus", "Yes");
    answer("geo", kGeo);
    answer("cp:NewRequest", "com.brenvo.cooking");
    // Comes after the good answers so that it replaces just one of them: first the promotion
    // request fails with 500, then, with that one answered, the icon with 404.
    answer(key, "", status);
    if (ads())
      relaunch({{"useAdNetwork", "No"}, {"useBrenvoAds", "No"}});
    else
      launchAnswered("Yes", {{"useAdNetwork", "No"}, {"useBrenvoAds", "No"}});
    settle([&] { return cp() && !newRequests().empty(); });
    // The wait above ends at the promotion request; the icon's request and its refusal need this
    // extra time in the second case.
    seconds(1);
    EXPECT_FALSE(cp()->CPAvailable);
  }
}

// The server's text is not to be trusted: an identifier that is not UTF-8 and a picture that is no
// PNG end the feature for the run with clean log lines, and the game goes on.
TEST_F(CrossPromotion, ServerTextAndPicturesThatAreDamagedEndTheFeatureQuietly) {
  answer("cp:AdsStatus", "Yes");
  answer("geo", kGeo);
  answer("cp:NewRequest", "", 200, "badtext");
  answer("icon", "", 200, "badpng");
  launchAnswered("Yes", {{"useAdNetwork", "No"}, {"useBrenvoAds", "No"}});
  // Until the damaged picture has been answered and refused.
  ASSERT_TRUE(settle([&] {
    for (auto& l : log.lines())
      if (l.text.find(".png: damaged: ") != std::string::npos) return true;
    return false;
  }));
  EXPECT_FALSE(cp()->CPAvailable);
  ads()->ShowCP();
  EXPECT_FALSE(iconButton()->shownSelf());
  // CleanText gives back the same text when it has nothing to alter, so equality shows that no
  // damaged bytes from the server reached the log.
  for (auto& l : log.lines()) EXPECT_EQ(engine::CleanText(l.text), l.text) << "a log line that is not clean text";
  seconds(1);  // and the game goes on
}

}  // namespace
}  // namespace ads_testing
