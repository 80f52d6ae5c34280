#include "ads/AdController.h"

#include "platform/prefs/prefs.h"

namespace game {

engine::Ref<AdController> AdController::Instance;

KEL_DEFINE_TYPE(AdController)
void AdController::Reflect(engine::TypeBuilder<AdController>& r) {
  r.method("ShowInterstitialAds", &AdController::ShowInterstitialAds)
      .method("ShowInterstitialForPause", &AdController::ShowInterstitialForPause);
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

}  // namespace game
