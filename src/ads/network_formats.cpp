// The ad network's formats as the ad controller requests, reloads and shows them.
#include <cstdio>

#include "ads/AdController.h"

namespace game {
namespace ads = platform::ads;
namespace {

// %g keeps six significant digits and drops trailing zeros: 10 prints as "10" and 0.5 as "0.5",
// where std::to_string would give "10.000000".
std::string Decimal(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

// "<message> (currency: <code>, value: <amount>" — the line has no closing parenthesis.
void LogPaid(const char* message, const ads::AdRevenue& value) {
  engine::Log::Info(std::string(message) + " (currency: " + value.CurrencyCode +
                    ", value: " + std::to_string(value.Value));
}

}  // namespace

// Builds a new request on each call, with RequestKeyword as its one keyword; all the formats here
// use it.
ads::RequestOptions AdController::CreateAdRequest() const {
  ads::RequestOptions request;
  request.Keywords.push_back(RequestKeyword);
  return request;
}

void AdController::RequestBannerAd() {
  engine::Log::Info("Requesting Banner ad.");
  // The old banner is destroyed before its pointer is replaced, so that it does not linger beside
  // the new one.
  if (bannerView) bannerView->Destroy();
  bannerView =
      std::make_shared<ads::BannerAd>(BannerID, ads::BannerSize::Banner(),
                                      bannerPos == BannerPos::Top ? ads::BannerPlace::Top : ads::BannerPlace::Bottom);
  // Handlers are attached before Fetch, so no result can arrive while they are still unset. The
  // interstitial and rewarded requests keep the same order.
  bannerView->OnBannerLoaded = [] { engine::Log::Info("Banner ad loaded."); };
  bannerView->OnBannerLoadFailed = [](const ads::AdFailure& e) {
    engine::Log::Info("Banner ad failed to load with error: " + e.Message());
  };
  bannerView->OnOpened = [] { engine::Log::Info("Banner ad opening."); };
  bannerView->OnClosed = [] { engine::Log::Info("Banner ad closed."); };
  bannerView->OnPaid = [](const ads::AdRevenue& v) { LogPaid("Banner ad received a paid event.", v); };
  bannerView->Fetch(CreateAdRequest());
}

void AdController::RequestAndLoadInterstitialAd() {
  engine::Log::Info("Requesting Interstitial ad.");
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd = std::make_shared<ads::InterstitialAd>(InterstitialID);
  // Handlers capture this Ref and test get() before each use, instead of capturing `this`, because
  // an ad event may arrive after the controller is gone.
  const engine::Ref<AdController> self(this);
  auto reload = [self] {
    if (AdController* c = self.get()) c->RequestAndLoadInterstitialAd();
  };
  interstitialAd->OnLoaded = [] { engine::Log::Info("Interstitial ad loaded."); };
  // A failed load, a failed show and a close all lead back to this method, which builds a new ad
  // object and attaches its handlers again. One object therefore serves for one showing.
  interstitialAd->OnLoadFailed = [reload](const ads::AdFailure&) { reload(); };
  interstitialAd->OnOpened = [] { engine::Log::Info("Interstitial ad opening."); };
  interstitialAd->OnClosed = reload;
  interstitialAd->OnImpression = [] { engine::Log::Info("Interstitial ad recorded an impression."); };
  interstitialAd->OnShowFailed = [reload](const ads::AdFailure&) { reload(); };
  interstitialAd->OnPaid = [](const ads::AdRevenue& v) { LogPaid("Interstitial ad received a paid event.", v); };
  interstitialAd->Fetch(CreateAdRequest());
}

void AdController::RequestAndLoadRewardedAd() {
  // The previous rewarded ad is left to the network, not destroyed.
  rewardedAd = std::make_shared<ads::RewardedAd>(RewardedID);
  const engine::Ref<AdController> self(this);
  auto reload = [self] {
    if (AdController* c = self.get()) c->RequestAndLoadRewardedAd();
  };
  rewardedAd->OnLoaded = [] { engine::Log::Info("Reward ad loaded."); };
  rewardedAd->OnLoadFailed = [reload](const ads::AdFailure&) {
    engine::Log::Info("Reward ad failed to load.");
    reload();
  };
  rewardedAd->OnOpened = [] { engine::Log::Info("Reward ad opening."); };
  rewardedAd->OnShowFailed = [reload](const ads::AdFailure& e) {
    engine::Log::Info("Reward ad failed to show with error: " + e.Message());
    reload();
  };
  rewardedAd->OnClosed = reload;
  // The reward is granted only from this event. OnClosed merely loads the next ad, so closing one
  // without earning the reward gives nothing.
  rewardedAd->OnRewardEarned = [self](const ads::Reward& reward) {
    engine::Log::Info("User earned Reward ad reward: " + Decimal(reward.Amount));
    if (AdController* c = self.get()) c->UserCompletedRewardedVideo();
  };
  rewardedAd->OnImpression = [] { engine::Log::Info("Reward ad recorded an impression."); };
  rewardedAd->OnPaid = [](const ads::AdRevenue& v) { LogPaid("Rewarded ad received a paid event.", v); };
  rewardedAd->Fetch(CreateAdRequest());
}

void AdController::RequestAndLoadRewardedInterstitialAd() {
  engine::Log::Info("Requesting Rewarded Interstitial ad.");
  const engine::Ref<AdController> self(this);
  // This format arrives through a callback instead of being created here, so
  // rewardedInterstitialAd keeps its previous value until a load succeeds. The error is tested
  // first, and the ad is used only when there is none.
  ads::RewardedInterstitialAd::Load(
      RewardedInterstitialID, CreateAdRequest(),
      [self](const std::shared_ptr<ads::RewardedInterstitialAd>& ad, std::optional<ads::AdFailure> error) {
        if (error) {
          engine::Log::Info("Rewarded Interstitial ad load failed with error: " + error->Message());
          return;
        }
        AdController* c = self.get();
        // With the controller gone, the loaded ad is not stored and no handlers are attached.
        if (!c) return;
        c->rewardedInterstitialAd = ad;
        engine::Log::Info("Rewarded Interstitial ad loaded.");
        ad->OnOpened = [] { engine::Log::Info("Rewarded Interstitial ad presented."); };
        // Closing or failing to show empties the pointer without requesting another ad.
        // ShowRewardedInterstitialAd then reports "not ready" until
        // RequestAndLoadRewardedInterstitialAd has run again and succeeded.
        ad->OnClosed = [self] {
          engine::Log::Info("Rewarded Interstitial ad dismissed.");
          if (AdController* x = self.get()) x->rewardedInterstitialAd.reset();
        };
        ad->OnShowFailed = [self](const ads::AdFailure& e) {
          engine::Log::Info("Rewarded Interstitial ad failed to present with error: " + e.Message());
          if (AdController* x = self.get()) x->rewardedInterstitialAd.reset();
        };
        ad->OnPaid = [](const ads::AdRevenue& v) { LogPaid("Rewarded Interstitial ad received a paid event.", v); };
        ad->OnImpression = [] { engine::Log::Info("Rewarded Interstitial ad recorded an impression."); };
      });
}

void AdController::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd) {
    engine::Log::Info("Rewarded Interstitial ad is not ready yet.");
    return;
  }
  const engine::Ref<AdController> self(this);
  // The reward goes through the same UserCompletedRewardedVideo call as the rewarded ad's, so the
  // controller handles both formats alike.
  rewardedInterstitialAd->Show([self](const ads::Reward& reward) {
    engine::Log::Info("Rewarded Interstitial ad Rewarded : " + Decimal(reward.Amount));
    if (AdController* c = self.get()) c->UserCompletedRewardedVideo();
  });
}

// --- app-open ad ---

void AdController::RequestAndLoadAppOpenAd() {
  const engine::Ref<AdController> self(this);
  // Portrait is requested whatever way the device is held.
  ads::AppOpenAd::Load(AppOpenID, ads::ScreenOrientation::Portrait, CreateAdRequest(),
                       [self](std::shared_ptr<ads::AppOpenAd> ad, std::optional<ads::AdFailure> error) {
                         if (AdController* c = self.get()) c->OnAppOpenAdLoad(std::move(ad), std::move(error));
                       });
}

void AdController::OnAppOpenAdLoad(std::shared_ptr<ads::AppOpenAd> ad, std::optional<ads::AdFailure> error) {
  // On failure an app-open ad loaded earlier stays in place, along with its expiry time.
  if (error) {
    engine::Log::Info("App Open ad failed to load with error: " + error->Message());
    return;
  }
  engine::Log::Info("App Open ad loaded. Please background the app and return.");
  appOpenAd = std::move(ad);
  // The lifetime counts from the moment of loading, in whole seconds. If the timeout were one
  // hour, an ad loaded at 10:00 could be shown until just before 11:00, and IsAppOpenAdAvailable
  // would refuse it from then on.
  appOpenExpireTime = platform::AddSeconds(platform::LocalNow(),
                                           std::chrono::duration_cast<std::chrono::seconds>(APPOPEN_TIMEOUT).count());
}

bool AdController::IsAppOpenAdAvailable() const {
  // Refusing while an ad is on screen matters because returning to the foreground calls
  // ShowAppOpenAd again.
  if (isShowingAppOpenAd || !appOpenAd) return false;
  return platform::SecondsBetween(platform::LocalNow(), appOpenExpireTime) > 0;
}

// The work is posted to the main thread, so the controller is looked up only there, when the
// posted call runs. The log line is built beforehand and captured by value.
void AdController::OnAppStateChanged(const engine::Ref<AdController>& self, ads::AppState state) {
  const std::string line = std::string("App State is ") + ads::AppStateName(state);
  ads::MainThread::Post([line] { engine::Log::Info(line); });
  ads::MainThread::Post([self, state] {
    if (state != ads::AppState::Foreground) return;
    if (AdController* c = self.get()) c->ShowAppOpenAd();
  });
}

void AdController::ShowAppOpenAd() {
  if (!IsAppOpenAdAvailable()) return;
  const engine::Ref<AdController> self(this);
  // Shared ending for a dismissal and a failed show: it clears the showing flag and discards the
  // ad, since each is shown once. No new one is requested here, so later returns to the foreground
  // show nothing until another load succeeds.
  auto finished = [self] {
    AdController* c = self.get();
    if (!c) return;
    c->isShowingAppOpenAd = false;
    if (c->appOpenAd) c->appOpenAd->Destroy();
    c->appOpenAd.reset();
  };
  appOpenAd->OnClosed = [finished] {
    engine::Log::Info("App Open ad dismissed.");
    finished();
  };
  appOpenAd->OnShowFailed = [finished](const ads::AdFailure& e) {
    engine::Log::Info("App Open ad failed to present with error: " + e.Message());
    finished();
  };
  appOpenAd->OnOpened = [] { engine::Log::Info("App Open ad opened."); };
  appOpenAd->OnImpression = [] { engine::Log::Info("App Open ad recorded an impression."); };
  appOpenAd->OnPaid = [](const ads::AdRevenue& v) { LogPaid("App Open ad received a paid event.", v); };
  // Set before Show, so that if a handler runs during that call its reset to false is the last
  // write. Setting it afterwards could leave the flag stuck at true and block every later app-open
  // ad.
  isShowingAppOpenAd = true;
  appOpenAd->Show();
}

}  // namespace game
