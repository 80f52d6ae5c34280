#include "platform/videoads/video_ads.h"

#include "platform/adnetwork/ad_overlay.h"

namespace platform::videoads {

const char* Name(InitializationError e) {
  switch (e) {
    case InitializationError::INTERNAL_ERROR: return "INTERNAL_ERROR";
    case InitializationError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
    case InitializationError::AD_BLOCKER_DETECTED: return "AD_BLOCKER_DETECTED";
  }
  return "UNKNOWN";
}
const char* Name(LoadError e) {
  switch (e) {
    case LoadError::UNKNOWN: return "UNKNOWN";
    case LoadError::INITIALIZE_FAILED: return "INITIALIZE_FAILED";
    case LoadError::INTERNAL_ERROR: return "INTERNAL_ERROR";
    case LoadError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
    case LoadError::NO_FILL: return "NO_FILL";
    case LoadError::TIMEOUT: return "TIMEOUT";
  }
  return "UNKNOWN";
}
const char* Name(ShowError e) {
  switch (e) {
    case ShowError::NOT_INITIALIZED: return "NOT_INITIALIZED";
    case ShowError::NOT_READY: return "NOT_READY";
    case ShowError::VIDEO_PLAYER_ERROR: return "VIDEO_PLAYER_ERROR";
    case ShowError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
    case ShowError::NO_CONNECTION: return "NO_CONNECTION";
    case ShowError::ALREADY_SHOWING: return "ALREADY_SHOWING";
    case ShowError::INTERNAL_ERROR: return "INTERNAL_ERROR";
  }
  return "INTERNAL_ERROR";
}
const char* Name(ShowCompletionState s) {
  switch (s) {
    case ShowCompletionState::SKIPPED: return "SKIPPED";
    case ShowCompletionState::COMPLETED: return "COMPLETED";
    case ShowCompletionState::UNKNOWN: return "UNKNOWN";
  }
  return "UNKNOWN";
}

VideoNetwork& VideoNetwork::current() { return engine::engine().system<VideoNetwork>(); }

int VideoNetwork::loads(const std::string& placement) const {
  auto it = placements_.find(placement);
  return it == placements_.end() ? 0 : it->second.loads;
}

bool VideoNetwork::ready(const std::string& placement) const {
  auto it = placements_.find(placement);
  return it != placements_.end() && it->second.ready;
}

void VideoNetwork::raise(LifeToken token, std::function<void()> event) { events_.emplace_back(std::move(token), std::move(event)); }

void VideoNetwork::initialize(const std::string& gameId, bool testMode, IInitializationListener* listener,
                              LifeToken token) {
  ++initializeCalls_;
  gameId_ = gameId;
  testMode_ = testMode;
  if (!listener) return;
  if (gameId.empty())
    return raise(token, [listener] { listener->OnInitializationFailed(InitializationError::INVALID_ARGUMENT, "No game identifier."); });
  if (!behaviour_.initializes)
    return raise(token, [listener] {
      listener->OnInitializationFailed(InitializationError::INTERNAL_ERROR, "The network could not start.");
    });
  raise(token, [this, listener] {
    initialized_ = true;
    listener->OnInitializationComplete();
  });
}

void VideoNetwork::load(const std::string& placement, ILoadListener* listener, LifeToken token) {
  Placement& p = placements_[placement];
  ++p.loads;
  raise(token, [this, placement, listener] {
    if (!initialized_) {
      if (listener) listener->OnUnityAdsFailedToLoad(placement, LoadError::INITIALIZE_FAILED, "Not initialised.");
      return;
    }
    if (!behaviour_.fills) {
      if (listener) listener->OnUnityAdsFailedToLoad(placement, LoadError::NO_FILL, "No fill.");
      return;
    }
    placements_[placement].ready = true;
    if (listener) listener->OnUnityAdsAdLoaded(placement);
  });
}

void VideoNetwork::show(const std::string& placement, IShowListener* listener, LifeToken token) {
  auto fail = [&](ShowError error, std::string message) {
    raise(token, [listener, placement, error, message] {
      if (listener) listener->OnUnityAdsShowFailure(placement, error, message);
    });
  };
  if (!initialized_) return fail(ShowError::NOT_INITIALIZED, "Not initialised.");
  if (!showing_.empty()) return fail(ShowError::ALREADY_SHOWING, "A video is already showing.");
  if (!ready(placement)) return fail(ShowError::NOT_READY, "Placement " + placement + " is not ready.");
  placements_[placement].ready = false;  // a placement is shown once per load
  showing_ = placement;
  showListener_ = listener;
  showToken_ = token;
  if (!overlay_) overlay_ = ads::AdOverlay::Create("VideoAdOverlay", ads::AdOverlay::Kind::FullScreen);
  overlay_->show("video " + placement, [this] { finish(ShowCompletionState::COMPLETED); });
  raise(token, [listener, placement] {
    if (listener) listener->OnUnityAdsShowStart(placement);
  });
}

bool VideoNetwork::finish(ShowCompletionState state) {
  if (showing_.empty()) return false;
  const std::string placement = showing_;
  IShowListener* listener = showListener_;
  showing_.clear();
  showListener_ = nullptr;
  if (overlay_) overlay_->hide();
  raise(showToken_, [listener, placement, state] {
    if (listener) listener->OnUnityAdsShowComplete(placement, state);
  });
  return true;
}

bool VideoNetwork::click() {
  if (showing_.empty()) return false;
  IShowListener* listener = showListener_;
  const std::string placement = showing_;
  raise(showToken_, [listener, placement] {
    if (listener) listener->OnUnityAdsShowClick(placement);
  });
  return true;
}

void VideoNetwork::onUpdate() {
  // Callbacks raised by these callbacks (a load started on initialisation) wait for the next frame.
  std::vector<std::pair<LifeToken, std::function<void()>>> events;
  events.swap(events_);
  for (auto& [token, event] : events)
    if (!token.expired()) event();
}

namespace Advertisement {
bool isSupported() { return VideoNetwork::current().behaviour().supported; }
void Initialize(const std::string& gameId, bool testMode, IInitializationListener* listener, LifeToken token) {
  VideoNetwork::current().initialize(gameId, testMode, listener, std::move(token));
}
void Load(const std::string& placementId, ILoadListener* listener, LifeToken token) {
  VideoNetwork::current().load(placementId, listener, std::move(token));
}
void Show(const std::string& placementId, IShowListener* listener, LifeToken token) {
  VideoNetwork::current().show(placementId, listener, std::move(token));
}
}  // namespace Advertisement

}  // namespace platform::videoads
