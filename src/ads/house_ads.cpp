// The ad controller's side of the house ads: creating the house-ad object and showing it.
#include "ads/AdController.h"
#include "ads/BrenvoAds.h"
#include "ads/device_state.h"

namespace game {

void AdController::LoadBrenvoAds() {
  using platform::ads::ScreenOrientation;
  // Chosen once, by the orientation at the moment the switch answers.
  const ScreenOrientation o = Device::Orientation();
  const bool portrait = o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown ||
                        o == ScreenOrientation::AutoRotation;
  engine::engine().Spawn(portrait ? "PortraitAds" : "LandscapeAds");
  if (BrenvoAds* house = BrenvoAds::instance.get()) house->Fetch();
}

void AdController::ShowBrenvoAds() {
  // Owned by the controller, so the countdown outlives the screen that asked for it.
  if (BrenvoAds* house = BrenvoAds::instance.get()) StartRoutine(house->CountDown());
}

}  // namespace game
