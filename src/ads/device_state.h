#pragma once
// What the ad components ask of the device: the screen orientation and whether the network is
// reachable. Headless runs and tests can set either; otherwise the orientation follows the
// screen's shape and the network counts as reachable.
#include <optional>

#include "platform/adnetwork/ad_network.h"

namespace game::Device {

using platform::ads::ScreenOrientation;
ScreenOrientation Orientation();
const char* OrientationName(ScreenOrientation orientation);
void SetOrientation(std::optional<ScreenOrientation> orientation);

bool NetworkReachable();
void SetNetworkReachable(bool reachable);

}  // namespace game::Device
