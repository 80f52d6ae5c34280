/*
 * Answers orientation and network questions from two file-wide values that the setters overwrite.
 * The orientation override is optional, and while it is empty the answer is worked out afresh from
 * the screen size on each call.
 */
#include "ads/device_state.h"

#include "engine/core/screen.h"

namespace game::Device {
namespace {
std::optional<ScreenOrientation> g_orientation;
bool g_reachable = true;
}  // namespace

ScreenOrientation Orientation() {
  if (g_orientation) return *g_orientation;
  // A 1080x1920 screen gives Portrait and 1920x1080 gives LandscapeLeft; a square one also counts
  // as landscape.
  return engine::Screen::height() > engine::Screen::width() ? ScreenOrientation::Portrait
                                                            : ScreenOrientation::LandscapeLeft;
}

const char* OrientationName(ScreenOrientation orientation) {
  switch (orientation) {
    case ScreenOrientation::Portrait: return "Portrait";
    case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight: return "LandscapeRight";
    case ScreenOrientation::AutoRotation: return "AutoRotation";
    case ScreenOrientation::Unknown: break;
  }
  return "Unknown";
}

// Passing nullopt removes the override.
void SetOrientation(std::optional<ScreenOrientation> orientation) { g_orientation = orientation; }

bool NetworkReachable() { return g_reachable; }
void SetNetworkReachable(bool reachable) { g_reachable = reachable; }

}  // namespace game::Device
