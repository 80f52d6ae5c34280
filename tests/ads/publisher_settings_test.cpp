// The publisher's settings: each source reaches the controller, options over the environment over
// config.json over the scene; only https addresses are used; the key never reaches the log.
#include <fstream>

#include "ads_fixture.h"

namespace ads_testing {
namespace {

// Checks how the publisher's settings are merged and that the merged values reach the ads
// controller. Values come from the options, the environment and config.json in the test's data
// folder, and a field that none of them sets stays empty so that the scene's value holds.
// launchWithoutSceneServer gathers the settings before it launches, with the scene's own addresses
// blanked, so a request that arrives proves the gathered address was used. The tests that launch
// several times destroy the persistent nodes in between, or the old controller would live on into
// the next round.
class PublisherSettings : public AdsFixture {
 protected:
  void config(const json& j) { std::ofstream(dataDir_ / "config.json") << j.dump(); }
  // A launch whose scene names no server, so only the gathered settings can point at the stand-in.
  void launchWithoutSceneServer(const game::PublisherSettings& fromOptions = {}) {
    gatherSettings(fromOptions);
    launchAnswered("Yes", {{"PromotionServer", ""}, {"GeolocationURL", ""}, {"useAdNetwork", "No"}});
  }
};

TEST_F(PublisherSettings, OptionsOverTheEnvironmentOverTheConfigFile) {
  // The server is set in all three places, the key in two, and the geolocation address and caFile
  // in this file alone, so each level of the order shows in one result.
  config({{"promotionServer", "https://config.example/"},
          {"geolocationUrl", "https://geo-config.example/json"},
          {"geolocationKey", "config-key"},
          {"caFile", "/config/ca.pem"}});
  setenv("KELVORA_PROMOTION_SERVER", "https://env.example/", 1);
  setenv("KELVORA_GEOLOCATION_KEY", "env-key", 1);
  game::PublisherSettings options;
  options.promotionServer = "https://option.example/";
  const auto s = game::GatherPublisherSettings(options, dataDir_ / "config.json");
  EXPECT_EQ(s.promotionServer, "https://option.example/");
  EXPECT_EQ(s.geolocationKey, "env-key");
  EXPECT_EQ(s.geolocationUrl, "https://geo-config.example/json");
  EXPECT_EQ(s.caFile, "/config/ca.pem");
  // A file that does not exist counts as empty, and the environment set above still applies.
  const auto none = game::GatherPublisherSettings({}, dataDir_ / "missing.json");
  EXPECT_EQ(none.promotionServer, "https://env.example/");
  EXPECT_FALSE(none.caFile) << "nothing set: the scene's value stays";
}

TEST_F(PublisherSettings, EachSourceSendsTheRemoteSwitchToTheServer) {
  const std::vector<std::pair<const char*, std::function<game::PublisherSettings()>>> sources = {
      {"config.json",
       [&] {
         config({{"promotionServer", peer_->url("/")}});
         return game::PublisherSettings{};
       }},
      {"environment",
       [&] {
         setenv("KELVORA_PROMOTION_SERVER", peer_->url("/").c_str(), 1);
         return game::PublisherSettings{};
       }},
      {"option",
       [&] {
         game::PublisherSettings o;
         o.promotionServer = peer_->url("/");
         return o;
       }},
  };
  for (const auto& [source, set] : sources) {
    SCOPED_TRACE(source);
    control("/control/reset");
    // Clears what earlier rounds left, so one source at a time names the server. It has to come
    // before set(), which writes the new value.
    std::filesystem::remove(dataDir_ / "config.json");
    unsetenv("KELVORA_PROMOTION_SERVER");
    const game::PublisherSettings options = set();
    if (ads()) {
      // A copy, so the loop does not walk the scene's own list while nodes are being destroyed.
      const std::vector<engine::Node*> survivors = eng.persistentScene().roots();
      for (engine::Node* o : survivors) eng.DestroyAtOnce(o);
      frames(1);
    }
    launchWithoutSceneServer(options);
    EXPECT_EQ(requestsTo("/cp/cp_manager.php").size(), 1u);
    EXPECT_TRUE(ads()->allowAds);
  }
}

TEST_F(PublisherSettings, AnAddressThatIsNotHttpsIsRefusedAndTheAdsStayOff) {
  // This address could be reached, so an empty request list shows a refusal and not a failed
  // connection. The other two have a different scheme and no scheme.
  const std::string plain = peer_->plainUrl("/");  // a server that would answer, over plain http
  for (const std::string& address : {plain, std::string("ftp://promo.example/"), std::string("promo.example")}) {
    SCOPED_TRACE(address);
    control("/control/reset");
    if (ads()) {
      const std::vector<engine::Node*> survivors = eng.persistentScene().roots();
      for (engine::Node* o : survivors) eng.DestroyAtOnce(o);
      frames(1);
    }
    log.clear();
    game::PublisherSettings options;
    options.promotionServer = address;
    // Refused as well, and its query carries a key, which lets the loop below check that the
    // refusal does not quote the address in full.
    options.geolocationUrl = "http://geo.example/json?key=s3cret";
    launchWithoutSceneServer(options);
    seconds(1);
    EXPECT_TRUE(requests().empty()) << "nothing is asked of anyone";
    EXPECT_FALSE(ads()->allowAds);
    EXPECT_EQ(game::CPManager::instance.get(), nullptr);
    int refusals = 0;
    for (auto& l : log.lines()) {
      refusals += l.level == engine::LogLevel::Error && l.text.find("only https://") != std::string::npos;
      EXPECT_EQ(l.text.find("s3cret"), std::string::npos) << l.text;
    }
    EXPECT_EQ(refusals, 2) << "one line for the server, one for the geolocation service";
  }
}

TEST_F(PublisherSettings, ADamagedConfigFileIsReportedWithoutItsContent) {
  // The text breaks off after the key's value, so the parse fails with the key already read. The
  // key must neither be kept nor appear in the error.
  std::ofstream(dataDir_ / "config.json") << R"({"geolocationKey": "s3cret", )";
  const auto s = game::GatherPublisherSettings({}, dataDir_ / "config.json");
  EXPECT_FALSE(s.geolocationKey);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("config.json"), std::string::npos);
  EXPECT_EQ(log.lines()[0].text.find("s3cret"), std::string::npos);
}

}  // namespace
}  // namespace ads_testing
