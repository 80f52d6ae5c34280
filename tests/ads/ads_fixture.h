#pragma once
// The ad controller on a launch-like scene, against the loopback stand-in of the promotion
// server (promo_server.py) and the geolocation service, in a data folder of the test's own.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "ads/AdController.h"
#include "ads/BrenvoAds.h"
#include "ads/CPManager.h"
#include "ads/device_state.h"
#include "ads/downloaded_sprites.h"
#include "ads/publisher_settings.h"
#include "ads/web_requests.h"
#include "https_peer.h"
#include "platform/adnetwork/simulation.h"
#include "platform/app/application.h"
#include "platform/notifications/notification_center.h"
#include "platform/videoads/video_ads.h"
#include "support/game_fixture.h"

namespace ads_testing {

namespace http = platform::http;
namespace pads = platform::ads;
namespace video = platform::videoads;
using json = nlohmann::json;

class AdsFixture : public testing_support::GameFixture {
 protected:
  static void SetUpTestSuite() { peer_ = std::make_unique<kel_test::HttpsPeer>(); }
  static void TearDownTestSuite() { peer_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(peer_->running()) << peer_->error();
    http::Settings settings;
    settings.caFile = peer_->caFile();
    settings.connectTimeoutMs = 1000;
    settings.totalTimeoutMs = 1500;  // the stalled server's cases wait this long
    settings.maxBodyBytes = 2u * 1024u * 1024u;
    game::WebRequests::Configure(settings);
    control("/control/reset");
    char pattern[] = "/tmp/kel-ads-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataDir_ = pattern;
    platform::Application::setDataFolder(dataDir_);
    platform::notifications::NotificationCenter::ResetDefault();
    game::Device::SetOrientation(std::nullopt);
    game::Device::SetNetworkReachable(true);
    game::DownloadedSprites::Clear();
    platform::SetLocalClock([this] { return now_; });
    for (const auto& name : game::PublisherSettingNames()) unsetenv(name.environment);
    game::UsePublisherSettings({});
  }
  void TearDown() override {
    platform::SetLocalClock({});
    platform::notifications::NotificationCenter::ResetDefault();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  // The publisher settings as start-up gathers them, with `fromOptions` on top.
  void gatherSettings(const game::PublisherSettings& fromOptions = {}) {
    game::UsePublisherSettings(game::GatherPublisherSettings(fromOptions, dataDir_ / "config.json"));
  }

  // The controller as the launch scene configures it, with `overrides` on top.
  json settings(const json& overrides = json::object()) const {
    json s = {{"type", "AdController"},
              {"InterstitialID", "unit-interstitial"},
              {"VideoAdsGameId", "1234567"},
              {"VIDEO_PLACEMENT", "video"},
              {"REWARDED_VIDEO_PLACEMENT", "rewardedVideo"},
              {"AllowCP", "Yes"},
              {"useAdNetwork", "Yes"},
              {"useVideoAds", "No"},
              {"useBrenvoAds", "Yes"},
              {"NotificationHeading", {"h1", "h2", "h3", "h4"}},
              {"NotificationTagline", {"t1", "t2", "t3", "t4"}},
              {"PromotionServer", peer_->url("/")},
              {"GeolocationURL", peer_->url("/geo/json?fields=city")}};
    for (auto& [k, v] : overrides.items()) s[k] = v;
    return s;
  }
  // A launch: the controller's scene loaded and started.
  void launch(const json& overrides = json::object()) {
    const json scene = {{"objects", {{{"name", "AdController"}, {"components", {settings(overrides)}}}}}};
    ASSERT_TRUE(eng.LoadSceneText(scene.dump(), "ads.json", "launch"));
    frames(1);
  }
  // A new run on the same saved keys and data folder: nothing in memory outlives it.
  void relaunch(const json& overrides = json::object()) {
    const std::vector<engine::Node*> survivors = eng.persistentScene().roots();
    for (engine::Node* o : survivors) eng.DestroyAtOnce(o);
    platform::notifications::NotificationCenter::ResetDefault();
    frames(1);
    launch(overrides);
  }
  game::AdController* ads() const { return game::AdController::Instance.get(); }
  pads::AdNetwork& network() { return pads::AdNetwork::current(); }
  video::VideoNetwork& videoNetwork() { return video::VideoNetwork::current(); }

  // Frames at the game's pace with a little real time for the network, until `done` holds.
  template <class F>
  bool settle(F done, double realSeconds = 8) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > guard) return false;
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // The real launch scene against the stand-in answering "Yes", with a house ad and a
  // cross-promotion to show: the shipped game with ads on.
  void launchGameWithAdsOn() {
    answer("cp:AdsStatus", "Yes");
    answer("brenvo:NewRequest", "Baby Care Day$com.brenvo.babycare$Look after the little one");
    answer("cp:NewRequest", "com.brenvo.cooking");
    answer("geo", R"({"status":"success","country":"Portugal","city":"Lisboa","region":"11","lat":38.72,"lon":"-9.13"})");
    game::PublisherSettings publisher;
    publisher.promotionServer = peer_->url("/");
    publisher.geolocationUrl = peer_->url("/geo/json?fields=city");
    game::UsePublisherSettings(publisher);
    ASSERT_TRUE(eng.LoadSceneByIndex(0));
  }
  // Launch, and wait for the remote switch to have its answer.
  void launchAnswered(const std::string& reply, const json& overrides = json::object()) {
    answer("cp:AdsStatus", reply);
    launch(overrides);
    ASSERT_TRUE(settle([&] { return ads() && ads()->remoteSwitchSettled; })) << "the switch never settled";
    frames(2);
  }

  // --- the stand-in server ---
  static void answer(const std::string& key, const std::string& body, int status = 200, const std::string& mode = "") {
    control("/control/answer", json{{"key", key}, {"status", status}, {"body", body}, {"mode", mode}}.dump());
  }
  static json requests() { return json::parse(control("/control/log", "", false)); }
  // Recorded requests to `path` (query included, as sent).
  static std::vector<json> requestsTo(const std::string& pathPrefix) {
    std::vector<json> out;
    for (auto& r : requests())
      if (r["path"].get<std::string>().rfind(pathPrefix, 0) == 0) out.push_back(r);
    return out;
  }
  static std::string control(const std::string& path, const std::string& body = "", bool post = true) {
    http::Client client;
    const auto id = client.start(post ? http::Request{http::Method::Post, peer_->plainUrl(path), {{"json", body}}}
                                      : http::Get(peer_->plainUrl(path)));
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!client.isDone(id) && std::chrono::steady_clock::now() < guard) {
      client.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!client.isDone(id)) {
      ADD_FAILURE() << "control request " << path << " never finished";
      client.cancel(id);
      return "[]";
    }
    return client.take(id).body;
  }

  void advanceClock(int64_t seconds) { now_ = platform::AddSeconds(now_, seconds); }

  static std::unique_ptr<kel_test::HttpsPeer> peer_;
  std::filesystem::path dataDir_;
  platform::LocalDateTime now_{2026, 3, 14, 9, 0, 0};
};

inline std::unique_ptr<kel_test::HttpsPeer> AdsFixture::peer_;

}  // namespace ads_testing
