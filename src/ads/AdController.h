#pragma once
// The ad controller: configuration, start-up, the remote ad switch and the show chains. It lives
// for the whole run; its reference is never cleared, and a second copy removes itself at the end
// of the frame in which it arrived.
#include "ads/store_links.h"
#include "engine/engine.h"

namespace game {

class AdController : public engine::Component {
  KEL_COMPONENT(AdController, engine::Component)
 public:
  static engine::Ref<AdController> Instance;

  // Set for the run by the promotion server's answer; false until it says "Yes".
  bool allowAds = false;

  bool AdsEnabled() const;
  void ShowInterstitialAds();
  void ShowInterstitialForPause();

  // The publisher account this build belongs to; it decides the developer and privacy pages.
  StoreName storeName = StoreName::Tandrel;
  // Rewarded chain: only the ads switch is decided here, the sources arrive with the networks.
  void ShowRewardedVideo();
  // Store and web links; none of them depends on the ads switch.
  void MoreGames();
  void PrivacyPolicy();
  void RateUs();
  // Switches ads off for this and every later launch.
  void RemoveAds();

  void Awake() override;
};

}  // namespace game
