#pragma once
// The ad controller: configuration, start-up, the remote ad switch and the show chains. It lives
// for the whole run; its reference is never cleared, and a second copy removes itself at the end
// of the frame in which it arrived.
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

  void Awake() override;
};

}  // namespace game
