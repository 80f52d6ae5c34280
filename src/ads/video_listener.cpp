// The video-ad network: the controller initialises it at every launch, loads both placements once
// it is ready, and is its listener. Every line here goes through DebugLog.
#include "ads/AdController.h"

namespace game {
namespace video = platform::videoads;

// Initialises the network whether or not it reports support; the check only adds a log line. The
// outcome comes back through OnInitDone or OnInitFailed, as `this` is passed as the listener.
void AdController::InitializeVideoAds() {
  if (video::Videos::isSupported()) DebugLog("Linux supported by the video network");
  video::Videos::Initialize(VideoAdsGameId, testMode, this, lifeToken());
}

// These four calls differ only in the placement and in Load or Show. Their results reach the
// OnVideo methods, of which only OnVideoShowCompleted does more than log.
void AdController::LoadNonRewardedVideoAd() { video::Videos::Load(VIDEO_PLACEMENT, this, lifeToken()); }
void AdController::LoadVideoRewardedAd() { video::Videos::Load(REWARDED_VIDEO_PLACEMENT, this, lifeToken()); }
void AdController::ShowNonRewardedVideoAd() { video::Videos::Show(VIDEO_PLACEMENT, this, lifeToken()); }
void AdController::ShowVideoRewardedAd() { video::Videos::Show(REWARDED_VIDEO_PLACEMENT, this, lifeToken()); }

void AdController::OnInitDone() {
  DebugLog("Init Success");
  // Loading starts here, not in InitializeVideoAds, so that it follows a successful
  // initialisation.
  LoadNonRewardedVideoAd();
  LoadVideoRewardedAd();
}

// A failure ends here with a log line: no load is started.
void AdController::OnInitFailed(video::InitError error, const std::string& message) {
  DebugLog(std::string("Init Failed: [") + video::Name(error) + "]: " + message);
}

void AdController::OnVideoLoaded(const std::string& placementId) { DebugLog("Load Success: " + placementId); }

void AdController::OnVideoLoadFailed(const std::string& placementId, video::LoadError error, const std::string& message) {
  DebugLog(std::string("Load Failed: [") + video::Name(error) + ":" + placementId + "] " + message);
}

void AdController::OnVideoShowFailed(const std::string&, video::ShowError error, const std::string& message) {
  DebugLog(std::string("OnVideoShowFailed [") + video::Name(error) + "]: " + message);
}

void AdController::OnVideoShowStarted(const std::string& placementId) { DebugLog("OnVideoShowStarted " + placementId); }

void AdController::OnVideoClicked(const std::string& placementId) { DebugLog("OnVideoClicked " + placementId); }

// `state` reaches only the log line; the placement alone decides the reward, so the end of a
// non-rewarded video is logged and nothing more.
void AdController::OnVideoShowCompleted(const std::string& placementId, video::VideoEnd state) {
  DebugLog(std::string("OnVideoShowCompleted [") + video::Name(state) + "]: " + placementId);
  // A skipped rewarded video counts as watched.
  if (placementId == REWARDED_VIDEO_PLACEMENT) UserCompletedRewardedVideo();
}

}  // namespace game
