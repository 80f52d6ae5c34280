/*
 * Lets a script play the part of the ad networks and of the device around them. The verbs hold no
 * state of their own: each checks its words, then changes the current ad network, the current
 * video network, the application's focus or the device state. `print ads` reads the result back
 * from the ad controller and those same networks. Unknown words, and presses with nothing on
 * screen to take them, throw a ScriptError.
 */
#include "app/headless/ads_verbs.h"

#include "ads/AdController.h"
#include "ads/CPManager.h"
#include "ads/device_state.h"
#include "app/headless/script_runner.h"
#include "platform/adnetwork/simulation.h"
#include "platform/app/application.h"
#include "platform/videoads/video_ads.h"

namespace app {
namespace {
namespace ads = platform::ads;
namespace video = platform::videoads;

constexpr const char* kAdsUsage = "ads fill|nofill|hold FORMAT|all | ads close|reward|click | ads fail-show on|off";

// Shared by fill, nofill and hold. The arguments still include that first word, so `ads fill
// banner` arrives here as two words and the format is a[1].
void SetFill(const ScriptRunner::Args& a, ads::Fill fill) {
  if (a.size() != 2) throw ScriptError{std::string("usage: ") + kAdsUsage};
  ads::AdNetwork& network = ads::AdNetwork::current();
  if (a[1] == "all") {
    // The cast relies on the formats being numbered from 0 up to kFormatCount - 1 without gaps.
    for (int i = 0; i < ads::kFormatCount; ++i) network.setFill(static_cast<ads::Format>(i), fill);
    return;
  }
  auto format = ads::FormatFromName(a[1]);
  // An unknown name throws before the network is touched, so a mistyped format changes no fill.
  if (!format)
    throw ScriptError{"unknown ad format \"" + a[1] +
                      "\" (banner, interstitial, rewarded, rewarded-interstitial, app-open, all)"};
  network.setFill(*format, fill);
}

// Settings (the fills and fail-show) return early; close, reward and click fall through to one
// shared check that something on screen took the action.
void AdsVerb(ScriptRunner&, const ScriptRunner::Args& a) {
  if (a.size() == 0) throw ScriptError{std::string("usage: ") + kAdsUsage};
  ads::AdNetwork& network = ads::AdNetwork::current();
  const std::string& what = a[0];
  if (what == "fill") return SetFill(a, ads::Fill::Fill);
  if (what == "nofill") return SetFill(a, ads::Fill::NoFill);
  if (what == "hold") return SetFill(a, ads::Fill::Hold);
  if (what == "fail-show") {
    if (a.size() != 2 || (a[1] != "on" && a[1] != "off")) throw ScriptError{"usage: ads fail-show on|off"};
    network.behaviour().failShows = a[1] == "on";
    return;
  }
  // For close and click the ad network is asked first, and the video network only if that returned
  // false, so one command never acts on both. A video closed this way counts as Completed; reward
  // has no video counterpart.
  bool done = false;
  if (what == "close")
    done = network.close() || video::VideoNetwork::current().finish(video::VideoEnd::Completed);
  else if (what == "reward")
    done = network.reward();
  else if (what == "click")
    done = network.click() || video::VideoNetwork::current().click();
  else
    throw ScriptError{std::string("usage: ") + kAdsUsage};
  // Throwing here shows a script that the ad it expected was not up, instead of letting the step
  // pass unnoticed.
  if (!done) throw ScriptError{"no ad on screen to " + what};
}

// Reaches the video network directly, without asking the ad network first as `ads close` does. It
// is also the way to end a video as Skipped rather than Completed.
void VideoVerb(ScriptRunner&, const ScriptRunner::Args& a) {
  ScriptRunner::expectCount(a, 1, "video close|skip|click|fill|nofill");
  video::VideoNetwork& network = video::VideoNetwork::current();
  if (a[0] == "fill" || a[0] == "nofill") {
    // One flag serves both words: `fill` sets it true and `nofill` false, and it stays so until
    // the next such command.
    network.behaviour().fills = a[0] == "fill";
    return;
  }
  bool done = false;
  if (a[0] == "close")
    done = network.finish(video::VideoEnd::Completed);
  else if (a[0] == "skip")
    done = network.finish(video::VideoEnd::Skipped);
  else if (a[0] == "click")
    done = network.click();
  else
    throw ScriptError{"usage: video close|skip|click|fill|nofill"};
  if (!done) throw ScriptError{"no video on screen to " + a[0]};
}

// Needs a live ad controller, since most of the fields come from it; without one it throws rather
// than print a half-empty line.
void PrintAds(ScriptRunner& r, const ScriptRunner::Args&) {
  game::AdController* c = game::AdController::Instance.get();
  if (!c) throw ScriptError{"no ad controller"};
  ads::AdNetwork& network = ads::AdNetwork::current();
  auto showing = network.showing();
  auto banner = c->bannerView;
  // An empty `showing` or `banner` means there is none. For a banner, visible is tested before
  // loaded: one that is loaded but not visible prints "hidden", and one that is neither prints
  // "loading".
  r.emit({{"allowAds", c->allowAds},
          {"adsEnabled", c->AdsEnabled()},
          {"showing", showing ? ads::FormatName(showing->format()) : ""},
          {"video", video::VideoNetwork::current().showing()},
          {"interstitialLoaded", c->interstitialAd && c->interstitialAd->IsLoaded()},
          {"rewarded", c->rewardedAd != nullptr},
          {"rewardedInterstitial", c->rewardedInterstitialAd != nullptr},
          {"appOpen", c->appOpenAd != nullptr},
          {"appOpenAvailable", c->IsAppOpenAdAvailable()},
          {"banner", banner ? (banner->visible()  ? "visible"
                               : banner->loaded() ? "hidden"
                                                  : "loading")
                            : ""},
          {"crossPromotion", game::CPManager::instance ? game::CPManager::instance->CPAvailable : false}});
}

}  // namespace

void AddAdsVerbs(ScriptRunner& runner) {
  runner.addVerb("ads", kAdsUsage, AdsVerb);
  runner.addVerb("video", "video close|skip|click|fill|nofill", VideoVerb);
  runner.addVerb("focus", "focus background|foreground", [](ScriptRunner&, const ScriptRunner::Args& a) {
    ScriptRunner::expectCount(a, 1, "focus background|foreground");
    // Both words are checked first because the call below treats whatever is not "foreground" as
    // background.
    if (a[0] != "background" && a[0] != "foreground") throw ScriptError{"usage: focus background|foreground"};
    platform::Application::notifyFocus(a[0] == "foreground" ? platform::Application::Focus::Foreground
                                                            : platform::Application::Focus::Background);
  });
  runner.addVerb("network", "network online|offline", [](ScriptRunner&, const ScriptRunner::Args& a) {
    ScriptRunner::expectCount(a, 1, "network online|offline");
    if (a[0] != "online" && a[0] != "offline") throw ScriptError{"usage: network online|offline"};
    // Online is the true case; the check above leaves "offline" as the only other word that gets
    // here.
    game::Device::SetNetworkReachable(a[0] == "online");
  });
  // `landscape` stands for LandscapeLeft alone, and `auto` hands the choice back to rotation.
  runner.addVerb("orientation", "orientation portrait|landscape|auto", [](ScriptRunner&, const ScriptRunner::Args& a) {
    ScriptRunner::expectCount(a, 1, "orientation portrait|landscape|auto");
    using O = platform::ads::ScreenOrientation;
    if (a[0] == "portrait")
      game::Device::SetOrientation(O::Portrait);
    else if (a[0] == "landscape")
      game::Device::SetOrientation(O::LandscapeLeft);
    else if (a[0] == "auto")
      game::Device::SetOrientation(O::AutoRotation);
    else
      throw ScriptError{"usage: orientation portrait|landscape|auto"};
  });
  runner.addPrinter("ads", PrintAds);
}

}  // namespace app
