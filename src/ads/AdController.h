#pragma once
// The ad controller: the one component through which the game asks for advertising and
// promotion. It holds the build's ad configuration, sets every ad source up at launch, asks the
// promotion server whether ads may run (the remote ad switch) and decides which source serves
// each request. It lives for the whole run; its reference is never cleared, and a second copy
// removes itself at the end of the frame in which it arrived and takes no further part.
//
// Its operations are spread over files by subject: AdController.cpp (start-up, switch, show
// chains, debug log), network_formats.cpp (banner, interstitial, rewarded, rewarded
// interstitial, app-open), video_listener.cpp (the video-ad network), reminders.cpp, and
// store_links.cpp for the addresses the links open.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_settings.h"
#include "ads/store_links.h"
#include "engine/engine.h"
#include "platform/adnetwork/ad_network.h"
#include "platform/app/local_time.h"
#include "platform/videoads/video_ads.h"

namespace game {

class AdController : public engine::Component,
                     public platform::videoads::InitListener,
                     public platform::videoads::LoadListener,
                     public platform::videoads::ShowListener {
  KEL_COMPONENT(AdController, engine::Component)
 public:
  static engine::Ref<AdController> Instance;
  static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};

  // --- configured on the launch scene's object ---
  std::string BannerID, InterstitialID, RewardedID, RewardedInterstitialID, AppOpenID;
  std::string VideoAdsGameId, VIDEO_PLACEMENT, REWARDED_VIDEO_PLACEMENT;
  StoreName storeName = StoreName::Tandrel;  // "StoreName" in the scene
  CrossPromo AllowCP = CrossPromo::No;
  LoadNetworkAds useAdNetwork = LoadNetworkAds::No;
  LoadVideoAds useVideoAds = LoadVideoAds::No;
  game::LoadBrenvoAds useBrenvoAds = game::LoadBrenvoAds::No;
  BannerPos bannerPos = BannerPos::Bottom;
  bool testMode = true;
  std::vector<std::string> NotificationHeading, NotificationTagline;
  // The build's hashed test device, 32 upper-case hexadecimal digits.
  std::string TestDeviceHash;
  // The one targeting keyword of every ad request.
  std::string RequestKeyword = "family";
  // The maker's promotion server. Empty (the default) asks nothing of anyone: the remote switch,
  // house ads and cross-promotion stay off for the run.
  std::string PromotionServer;
  // The store website's details page up to the identifier (house ads, cross-promotion).
  std::string StorePagePrefix = StoreLinks::kDetailsPagePrefix;
  // The IP-geolocation service, without its access key (see geolocation_key.h). Empty: off.
  std::string GeolocationURL;
  // Developer and privacy pages per StoreName; an empty or missing entry uses the built-in one.
  // The accounts that share the maker's privacy page ignore their entry: that page follows the
  // promotion server.
  std::vector<std::string> DeveloperPages, PrivacyPages;
  AdSimulation Simulation;

  // --- state ---
  bool allowAds = false;
  // The remote switch has had its answer (or its failure) for this run.
  bool remoteSwitchSettled = false;
  bool isShowingAppOpenAd = false;
  platform::LocalDateTime appOpenExpireTime;
  std::shared_ptr<platform::ads::BannerAd> bannerView;
  std::shared_ptr<platform::ads::InterstitialAd> interstitialAd;
  std::shared_ptr<platform::ads::RewardedAd> rewardedAd;
  std::shared_ptr<platform::ads::RewardedInterstitialAd> rewardedInterstitialAd;
  std::shared_ptr<platform::ads::AppOpenAd> appOpenAd;

  // --- for the screens ---
  bool AdsEnabled() const;
  void ShowInterstitialAds();
  void ShowInterstitialForPause();
  void ShowRewardedVideo();
  bool isRewardedVideoAvailable() const;
  void UserCompletedRewardedVideo();
  void ShowBannerAds();
  void hideBannerAd();
  void DestroyBannerAd();
  void ShowCP();
  void HideCP();
  void RemoveAds();
  void RateUs();
  void PrivacyPolicy();
  void MoreGames();

  // --- app-open ad ---
  // Called by the ad network's app-state notifier, possibly off the main thread: it only hands
  // the log line and the show step to the main-thread executor.
  static void OnAppStateChanged(const engine::Ref<AdController>& self, platform::ads::AppState state);
  void ShowAppOpenAd();
  bool IsAppOpenAdAvailable() const;

  // --- video-ad network ---
  void OnGameIDFieldChanged(std::string newInput) { VideoAdsGameId = std::move(newInput); }
  void ToggleTestMode(bool isOn) { testMode = isOn; }
  void OnInitDone() override;
  void OnInitFailed(platform::videoads::InitError error, const std::string& message) override;
  void OnVideoLoaded(const std::string& placementId) override;
  void OnVideoLoadFailed(const std::string& placementId, platform::videoads::LoadError error,
                         const std::string& message) override;
  void OnVideoShowFailed(const std::string& placementId, platform::videoads::ShowError error,
                         const std::string& message) override;
  void OnVideoShowStarted(const std::string& placementId) override;
  void OnVideoClicked(const std::string& placementId) override;
  void OnVideoShowCompleted(const std::string& placementId, platform::videoads::VideoEnd state) override;

  // --- debug log ---
  using DebugEvent = std::function<void(const std::string&)>;
  // Safe from any thread: the listener list is replaced by compare-and-swap.
  static int AddDebugListener(DebugEvent listener);
  static void RemoveDebugListener(int id);
  static void DebugLog(const std::string& msg);

  // The completion callback of the ad network's initialisation, possibly off the main thread;
  // `initstatus` is not examined.
  static void HandleInitCompleteAction(const engine::Ref<AdController>& self,
                                       const platform::ads::InitStatus& initstatus);

  void OnCreate() override;
  void OnBegin() override;
  void OnRemoved() override;

 private:
  void applySimulation();
  void applyPublisherSettings();
  engine::Routine UpdateClick();
  // Part of the ad network.
  platform::ads::RequestOptions CreateAdRequest() const;
  void RequestBannerAd();
  void RequestAndLoadInterstitialAd();
  void RequestAndLoadRewardedAd();
  void RequestAndLoadRewardedInterstitialAd();
  void ShowRewardedInterstitialAd();
  void RequestAndLoadAppOpenAd();
  void OnAppOpenAdLoad(std::shared_ptr<platform::ads::AppOpenAd> ad, std::optional<platform::ads::AdFailure> error);
  // The video-ad network.
  void InitializeVideoAds();
  void LoadNonRewardedVideoAd();
  void LoadVideoRewardedAd();
  void ShowNonRewardedVideoAd();
  void ShowVideoRewardedAd();
  // Reminders and house ads.
  void NotificationCall(const std::string& Heading, const std::string& TagLine, int Duration);
  void LoadBrenvoAds();
  void ShowBrenvoAds();

  bool live_ = false;  // false for a second copy, which only waits for its removal
  int appStateSubscription_ = 0;
};

}  // namespace game
