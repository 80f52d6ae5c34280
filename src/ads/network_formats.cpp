// The ad network's formats as the ad controller requests, reloads and shows them.
#include <cstdio>

#include "ads/AdController.h"

namespace game {
namespace ads = platform::ads;
namespace {

std::string Decimal(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

// "<message> (currency: <code>, value: <amount>" — the line has no closing parenthesis.
void LogPaid(const char* message, const ads::AdValue& value) {
  engine::Debug::Log(std::string(message) + " (currency: " + value.CurrencyCode + ", value: " + std::to_string(value.Value));
}

}  // namespace

ads::AdRequest AdController::CreateAdRequest() const {
  ads::AdRequest request;
  request.Keywords.push_back(RequestKeyword);
  return request;
}

void AdController::RequestBannerAd() {
  engine::Debug::Log("Requesting Banner ad.");
  if (bannerView) bannerView->Destroy();
  bannerView = std::make_shared<ads::BannerView>(BannerID, ads::AdSize::Banner(),
                                                 bannerPos == BannerPos::Top ? ads::AdPosition::Top : ads::AdPosition::Bottom);
  bannerView->OnBannerAdLoaded = [] { engine::Debug::Log("Banner ad loaded."); };
  bannerView->OnBannerAdLoadFailed = [](const ads::AdError& e) {
    engine::Debug::Log("Banner ad failed to load with error: " + e.GetMessage());
  };
  bannerView->OnAdFullScreenContentOpened = [] { engine::Debug::Log("Banner ad opening."); };
  bannerView->OnAdFullScreenContentClosed = [] { engine::Debug::Log("Banner ad closed."); };
  bannerView->OnAdPaid = [](const ads::AdValue& v) { LogPaid("Banner ad received a paid event.", v); };
  bannerView->LoadAd(CreateAdRequest());
}

void AdController::RequestAndLoadInterstitialAd() {
  engine::Debug::Log("Requesting Interstitial ad.");
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd = std::make_shared<ads::InterstitialAd>(InterstitialID);
  const engine::Ref<AdController> self(this);
  auto reload = [self] {
    if (AdController* c = self.get()) c->RequestAndLoadInterstitialAd();
  };
  interstitialAd->OnAdLoaded = [] { engine::Debug::Log("Interstitial ad loaded."); };
  interstitialAd->OnAdFailedToLoad = [reload](const ads::AdError&) { reload(); };
  interstitialAd->OnAdFullScreenContentOpened = [] { engine::Debug::Log("Interstitial ad opening."); };
  interstitialAd->OnAdFullScreenContentClosed = reload;
  interstitialAd->OnAdImpressionRecorded = [] { engine::Debug::Log("Interstitial ad recorded an impression."); };
  interstitialAd->OnAdFullScreenContentFailed = [reload](const ads::AdError&) { reload(); };
  interstitialAd->OnAdPaid = [](const ads::AdValue& v) { LogPaid("Interstitial ad received a paid event.", v); };
  interstitialAd->LoadAd(CreateAdRequest());
}

void AdController::RequestAndLoadRewardedAd() {
  // The previous rewarded ad is left to the network, not destroyed.
  rewardedAd = std::make_shared<ads::RewardedAd>(RewardedID);
  const engine::Ref<AdController> self(this);
  auto reload = [self] {
    if (AdController* c = self.get()) c->RequestAndLoadRewardedAd();
  };
  rewardedAd->OnAdLoaded = [] { engine::Debug::Log("Reward ad loaded."); };
  rewardedAd->OnAdFailedToLoad = [reload](const ads::AdError&) {
    engine::Debug::Log("Reward ad failed to load.");
    reload();
  };
  rewardedAd->OnAdFullScreenContentOpened = [] { engine::Debug::Log("Reward ad opening."); };
  rewardedAd->OnAdFullScreenContentFailed = [reload](const ads::AdError& e) {
    engine::Debug::Log("Reward ad failed to show with error: " + e.GetMessage());
    reload();
  };
  rewardedAd->OnAdFullScreenContentClosed = reload;
  rewardedAd->OnUserEarnedReward = [self](const ads::Reward& reward) {
    engine::Debug::Log("User earned Reward ad reward: " + Decimal(reward.Amount));
    if (AdController* c = self.get()) c->UserCompletedRewardedVideo();
  };
  rewardedAd->OnAdImpressionRecorded = [] { engine::Debug::Log("Reward ad recorded an impression."); };
  rewardedAd->OnAdPaid = [](const ads::AdValue& v) { LogPaid("Rewarded ad received a paid event.", v); };
  rewardedAd->LoadAd(CreateAdRequest());
}

void AdController::RequestAndLoadRewardedInterstitialAd() {
  engine::Debug::Log("Requesting Rewarded Interstitial ad.");
  const engine::Ref<AdController> self(this);
  ads::RewardedInterstitialAd::Load(
      RewardedInterstitialID, CreateAdRequest(),
      [self](std::shared_ptr<ads::RewardedInterstitialAd> ad, std::optional<ads::AdError> error) {
        if (error) {
          engine::Debug::Log("Rewarded Interstitial ad load failed with error: " + error->GetMessage());
          return;
        }
        AdController* c = self.get();
        if (!c) return;
        c->rewardedInterstitialAd = ad;
        engine::Debug::Log("Rewarded Interstitial ad loaded.");
        ad->OnAdFullScreenContentOpened = [] { engine::Debug::Log("Rewarded Interstitial ad presented."); };
        ad->OnAdFullScreenContentClosed = [self] {
          engine::Debug::Log("Rewarded Interstitial ad dismissed.");
          if (AdController* x = self.get()) x->rewardedInterstitialAd.reset();
        };
        ad->OnAdFullScreenContentFailed = [self](const ads::AdError& e) {
          engine::Debug::Log("Rewarded Interstitial ad failed to present with error: " + e.GetMessage());
          if (AdController* x = self.get()) x->rewardedInterstitialAd.reset();
        };
        ad->OnAdPaid = [](const ads::AdValue& v) { LogPaid("Rewarded Interstitial ad received a paid event.", v); };
        ad->OnAdImpressionRecorded = [] { engine::Debug::Log("Rewarded Interstitial ad recorded an impression."); };
      });
}

void AdController::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd) {
    engine::Debug::Log("Rewarded Interstitial ad is not ready yet.");
    return;
  }
  const engine::Ref<AdController> self(this);
  rewardedInterstitialAd->Show([self](const ads::Reward& reward) {
    engine::Debug::Log("Rewarded Interstitial ad Rewarded : " + Decimal(reward.Amount));
    if (AdController* c = self.get()) c->UserCompletedRewardedVideo();
  });
}

// --- app-open ad ---

void AdController::RequestAndLoadAppOpenAd() {
  const engine::Ref<AdController> self(this);
  ads::AppOpenAd::Load(AppOpenID, ads::ScreenOrientation::Portrait, CreateAdRequest(),
                       [self](std::shared_ptr<ads::AppOpenAd> ad, std::optional<ads::AdError> error) {
                         if (AdController* c = self.get()) c->OnAppOpenAdLoad(std::move(ad), std::move(error));
                       });
}

void AdController::OnAppOpenAdLoad(std::shared_ptr<ads::AppOpenAd> ad, std::optional<ads::AdError> error) {
  if (error) {
    engine::Debug::Log("App Open ad failed to load with error: " + error->GetMessage());
    return;
  }
  engine::Debug::Log("App Open ad loaded. Please background the app and return.");
  appOpenAd = std::move(ad);
  appOpenExpireTime = AddSeconds(LocalNow(), std::chrono::duration_cast<std::chrono::seconds>(APPOPEN_TIMEOUT).count());
}

bool AdController::IsAppOpenAdAvailable() const {
  if (isShowingAppOpenAd || !appOpenAd) return false;
  return SecondsBetween(LocalNow(), appOpenExpireTime) > 0;
}

void AdController::OnAppStateChanged(engine::Ref<AdController> self, ads::AppState state) {
  const std::string line = std::string("App State is ") + ads::AppStateName(state);
  ads::MobileAdsEventExecutor::ExecuteInUpdate([line] { engine::Debug::Log(line); });
  ads::MobileAdsEventExecutor::ExecuteInUpdate([self, state] {
    if (state != ads::AppState::Foreground) return;
    if (AdController* c = self.get()) c->ShowAppOpenAd();
  });
}

void AdController::ShowAppOpenAd() {
  if (!IsAppOpenAdAvailable()) return;
  const engine::Ref<AdController> self(this);
  auto finished = [self] {
    AdController* c = self.get();
    if (!c) return;
    c->isShowingAppOpenAd = false;
    if (c->appOpenAd) c->appOpenAd->Destroy();
    c->appOpenAd.reset();
  };
  appOpenAd->OnAdFullScreenContentClosed = [finished] {
    engine::Debug::Log("App Open ad dismissed.");
    finished();
  };
  appOpenAd->OnAdFullScreenContentFailed = [finished](const ads::AdError& e) {
    engine::Debug::Log("App Open ad failed to present with error: " + e.GetMessage());
    finished();
  };
  appOpenAd->OnAdFullScreenContentOpened = [] { engine::Debug::Log("App Open ad opened."); };
  appOpenAd->OnAdImpressionRecorded = [] { engine::Debug::Log("App Open ad recorded an impression."); };
  appOpenAd->OnAdPaid = [](const ads::AdValue& v) { LogPaid("App Open ad received a paid event.", v); };
  isShowingAppOpenAd = true;
  appOpenAd->Show();
}

}  // namespace game
