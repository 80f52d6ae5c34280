#pragma once
// The maker's own full-screen house ad: the promotion server names the advertised application,
// whose title, subtitle, icon and banner picture are fetched once per launch; showing it runs a
// five-second countdown before the skip button appears. It lives on the "PortraitAds" and
// "LandscapeAds" templates, whose first child is the whole ad panel.
#include <string>
#include <vector>

#include "engine/engine.h"

namespace game {

class BrenvoAds : public engine::Component {
  KEL_COMPONENT(BrenvoAds, engine::Component)
 public:
  static engine::Ref<BrenvoAds> instance;

  engine::Text* SkipAdsCountDownText = nullptr;
  engine::Text* Heading = nullptr;
  engine::Text* Subtitle = nullptr;
  engine::Node* PrivacyPolicyPanel = nullptr;
  engine::Node* SkipCountDown = nullptr;
  engine::Node* SkipButton = nullptr;
  engine::Image* Icon = nullptr;
  engine::Image* Banner = nullptr;
  std::string AdsDetailsURL;  // set on creation from the ad controller's promotion server
  std::vector<std::string> AppDetails;

  void Fetch();
  // Shows the ad and runs the countdown; started as a routine of the ad controller.
  engine::Routine CountDown();
  void ButtonMethods(const std::string& MethodName);

  void OnCreate() override;
  void OnBegin() override;
  void OnRemoved() override;

 private:
  engine::Routine GetAppDetails();
  engine::Routine GetIcon();
  engine::Routine GetBanner();
  engine::Routine OnClick();
  engine::Routine GetPicture(std::string folder, engine::Image* target);
  std::string server_;
  std::string storePagePrefix_;
};

}  // namespace game
