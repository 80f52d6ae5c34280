#include "ads/AdController.h"

#include "platform/app/application.h"
#include "platform/prefs/prefs.h"

namespace game {

engine::Ref<AdController> AdController::Instance;

KEL_DEFINE_TYPE(AdController)
void AdController::Reflect(engine::TypeBuilder<AdController>& r) {
  r.method("ShowInterstitialAds", &AdController::ShowInterstitialAds)
      .method("ShowInterstitialForPause", &AdController::ShowInterstitialForPause);
  r.field("StoreName", &AdController::storeName)
      .method("ShowRewardedVideo", &AdController::ShowRewardedVideo)
      .method("MoreGames", &AdController::MoreGames)
      .method("PrivacyPolicy", &AdController::PrivacyPolicy)
      .method("RateUs", &AdController::RateUs)
      .method("RemoveAds", &AdController::RemoveAds);
}

void AdController::Awake() {
  engine::SingleInstance<AdController>::OnCreated(*this, Instance, engine::NewcomerRemoval::EndOfFrame);
}

bool AdController::AdsEnabled() const { return platform::PlayerPrefs::GetInt("RemoveAds") == 0 && allowAds; }

void AdController::ShowInterstitialAds() {
  if (!AdsEnabled()) return;
  engine::Debug::Log("No Ad Found");
}

void AdController::ShowInterstitialForPause() {
  if (!AdsEnabled()) return;
}

void AdController::ShowRewardedVideo() {
  if (!AdsEnabled()) return;
}

void AdController::MoreGames() {
  if (auto page = StoreLinks::DeveloperPage(storeName)) platform::Application::OpenURL(*page);
}

void AdController::PrivacyPolicy() {
  if (auto page = StoreLinks::PrivacyPolicyPage(storeName)) platform::Application::OpenURL(*page);
}

void AdController::RateUs() {
  // The running game's own identifier, whatever account the build belongs to.
  platform::Application::OpenURL(StoreLinks::StoreDeepLink(platform::Application::identifier()));
}

void AdController::RemoveAds() {
  platform::PlayerPrefs::SetInt("RemoveAds", 1);
  platform::PlayerPrefs::Save();
}

}  // namespace game
