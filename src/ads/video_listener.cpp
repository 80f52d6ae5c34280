// The video-ad network: the controller initialises it at every launch, loads both placements once
// it is ready, and is its listener. Every line here goes through DebugLog.
#include "ads/AdController.h"

namespace game {
namespace video = platform::videoads;

void AdController::InitializeVideoAds() {
  if (video::Advertisement::isSupported()) DebugLog("Linux supported by Advertisement");
  video::Advertisement::Initialize(VideoAdsGameId, testMode, this, lifeToken());
}

void AdController::LoadNonRewardedVideoAd() { video::Advertisement::Load(VIDEO_PLACEMENT, this, lifeToken()); }
void AdController::LoadVideoRewardedAd() { video::Advertisement::Load(REWARDED_VIDEO_PLACEMENT, this, lifeToken()); }
void AdController::ShowNonRewardedVideoAd() { video::Advertisement::Show(VIDEO_PLACEMENT, this, lifeToken()); }
void AdController::ShowVideoRewardedAd() { video::Advertisement::Show(REWARDED_VIDEO_PLACEMENT, this, lifeToken()); }

void AdController::OnInitializationComplete() {
  DebugLog("Init Success");
  LoadNonRewardedVideoAd();
  LoadVideoRewardedAd();
}

void AdController::OnInitializationFailed(video::InitializationError error, const std::string& message) {
  DebugLog(std::string("Init Failed: [") + video::Name(error) + "]: " + message);
}

void AdController::OnUnityAdsAdLoaded(const std::string& placementId) { DebugLog("Load Success: " + placementId); }

void AdController::OnUnityAdsFailedToLoad(const std::string& placementId, video::LoadError error,
                                          const std::string& message) {
  DebugLog(std::string("Load Failed: [") + video::Name(error) + ":" + placementId + "] " + message);
}

void AdController::OnUnityAdsShowFailure(const std::string&, video::ShowError error, const std::string& message) {
  DebugLog(std::string("OnUnityAdsShowFailure [") + video::Name(error) + "]: " + message);
}

void AdController::OnUnityAdsShowStart(const std::string& placementId) { DebugLog("OnUnityAdsShowStart " + placementId); }

void AdController::OnUnityAdsShowClick(const std::string& placementId) { DebugLog("OnUnityAdsShowClick " + placementId); }

void AdController::OnUnityAdsShowComplete(const std::string& placementId, video::ShowCompletionState state) {
  DebugLog(std::string("OnUnityAdsShowComplete [") + video::Name(state) + "]: " + placementId);
  // A skipped rewarded video counts as watched.
  if (placementId == REWARDED_VIDEO_PLACEMENT) UserCompletedRewardedVideo();
}

}  // namespace game
