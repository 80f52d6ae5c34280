/*
 * Simulates a video-ad network whose answers reach listeners through a queue instead of directly
 * from the call. Requests and player actions pass a closure and the listener's life token to
 * raise, and onUpdate runs the queued closures in order, dropping those whose token has expired.
 * At most one video shows at a time: show fills showing_, showListener_ and showToken_, and finish
 * empties the first two. A placement must be loaded again after each successful show. The
 * functions in Videos forward to the current VideoNetwork.
 */
#include "platform/videoads/video_ads.h"

#include "platform/adnetwork/ad_overlay.h"

namespace platform::videoads {

const char* Name(InitError e) {
  switch (e) {
    case InitError::Internal: return "Internal";
    case InitError::InvalidArgument: return "InvalidArgument";
    case InitError::Blocked: return "Blocked";
  }
  // Reached only by a value outside the enumerators; InitError itself has no Undetermined.
  return "Undetermined";
}
const char* Name(LoadError e) {
  switch (e) {
    case LoadError::Undetermined: return "Undetermined";
    case LoadError::NotInitialized: return "NotInitialized";
    case LoadError::Internal: return "Internal";
    case LoadError::InvalidArgument: return "InvalidArgument";
    case LoadError::NoFill: return "NoFill";
    case LoadError::Timeout: return "Timeout";
  }
  return "Undetermined";
}
const char* Name(ShowError e) {
  switch (e) {
    case ShowError::NotInitialized: return "NotInitialized";
    case ShowError::NotReady: return "NotReady";
    case ShowError::PlayerError: return "PlayerError";
    case ShowError::InvalidArgument: return "InvalidArgument";
    case ShowError::NoConnection: return "NoConnection";
    case ShowError::AlreadyShowing: return "AlreadyShowing";
    case ShowError::Internal: return "Internal";
  }
  return "Internal";
}
const char* Name(VideoEnd s) {
  switch (s) {
    case VideoEnd::Skipped: return "Skipped";
    case VideoEnd::Completed: return "Completed";
    case VideoEnd::Undetermined: return "Undetermined";
  }
  return "Undetermined";
}

VideoNetwork& VideoNetwork::current() { return engine::engine().system<VideoNetwork>(); }

int VideoNetwork::loads(const std::string& placement) const {
  // Looked up with find, so asking about an unknown placement gives 0 without adding an entry to
  // the map.
  auto it = placements_.find(placement);
  return it == placements_.end() ? 0 : it->second.loads;
}

bool VideoNetwork::ready(const std::string& placement) const {
  auto it = placements_.find(placement);
  return it != placements_.end() && it->second.ready;
}

void VideoNetwork::raise(LifeToken token, std::function<void()> event) {
  events_.emplace_back(std::move(token), std::move(event));
}

void VideoNetwork::initialize(const std::string& gameId, bool testMode, InitListener* listener, const LifeToken& token) {
  ++initializeCalls_;
  gameId_ = gameId;
  testMode_ = testMode;
  if (!listener) return;
  // Both failures leave initialized_ as it was, so a failed repeat call does not undo an earlier
  // success.
  if (gameId.empty())
    return raise(token, [listener] { listener->OnInitFailed(InitError::InvalidArgument, "No game identifier."); });
  if (!behaviour_.initializes)
    return raise(token, [listener] { listener->OnInitFailed(InitError::Internal, "The network could not start."); });
  // The flag turns true when the event runs, not when initialize is called. A show made in the
  // same frame is therefore still refused, while a load queued right after this one finds the flag
  // set, because events run in order.
  raise(token, [this, listener] {
    initialized_ = true;
    listener->OnInitDone();
  });
}

void VideoNetwork::load(const std::string& placement, LoadListener* listener, LifeToken token) {
  Placement& p = placements_[placement];
  // Counts requests, including those that later fail.
  ++p.loads;
  raise(std::move(token), [this, placement, listener] {
    // Both conditions are tested on delivery, so a change to behaviour_ between the call and the
    // next onUpdate still decides the outcome. A failed load does not clear ready from an earlier
    // one.
    if (!initialized_) {
      if (listener) listener->OnVideoLoadFailed(placement, LoadError::NotInitialized, "Not initialised.");
      return;
    }
    if (!behaviour_.fills) {
      if (listener) listener->OnVideoLoadFailed(placement, LoadError::NoFill, "No fill.");
      return;
    }
    placements_[placement].ready = true;
    if (listener) listener->OnVideoLoaded(placement);
  });
}

void VideoNetwork::show(const std::string& placement, ShowListener* listener, LifeToken token) {
  // The outer lambda may capture by reference because it is called before show returns; the queued
  // one outlives the call and so copies what it needs.
  auto fail = [&](ShowError error, const std::string& message) {
    raise(token, [listener, placement, error, message] {
      if (listener) listener->OnVideoShowFailed(placement, error, message);
    });
  };
  if (!initialized_) return fail(ShowError::NotInitialized, "Not initialised.");
  if (!showing_.empty()) return fail(ShowError::AlreadyShowing, "A video is already showing.");
  if (!ready(placement)) return fail(ShowError::NotReady, "Placement " + placement + " is not ready.");
  placements_[placement].ready = false;  // a placement is shown once per load
  showing_ = placement;
  showListener_ = listener;
  // Kept for the click and completion events, which are raised after this call has ended.
  showToken_ = token;
  if (!overlay_) overlay_ = ads::AdOverlay::Create("VideoAdOverlay", ads::AdOverlay::Kind::FullScreen);
  // Closing the overlay counts as watching to the end; a skip has to come through
  // finish(VideoEnd::Skipped).
  overlay_->show("video " + placement, [this] { finish(VideoEnd::Completed); });
  raise(token, [listener, placement] {
    if (listener) listener->OnVideoShowStarted(placement);
  });
}

bool VideoNetwork::finish(VideoEnd state) {
  if (showing_.empty()) return false;
  // Copied before the members are cleared, since the queued event needs them. Clearing before the
  // overlay is hidden means a repeated finish returns false and queues no second completion.
  const std::string placement = showing_;
  ShowListener* listener = showListener_;
  showing_.clear();
  showListener_ = nullptr;
  if (overlay_) overlay_->hide();
  raise(showToken_, [listener, placement, state] {
    if (listener) listener->OnVideoShowCompleted(placement, state);
  });
  return true;
}

// Leaves the video on screen, so several clicks can be reported before finish.
bool VideoNetwork::click() {
  if (showing_.empty()) return false;
  ShowListener* listener = showListener_;
  const std::string placement = showing_;
  raise(showToken_, [listener, placement] {
    if (listener) listener->OnVideoClicked(placement);
  });
  return true;
}

void VideoNetwork::onUpdate() {
  // Callbacks raised by these callbacks (a load started on initialisation) wait for the next frame.
  std::vector<std::pair<LifeToken, std::function<void()>>> events;
  // Swapping keeps the loop valid while callbacks append to events_. Each token is tested just
  // before its own event, so a listener destroyed by an earlier callback in the same batch is not
  // called.
  events.swap(events_);
  for (auto& [token, event] : events)
    if (!token.expired()) event();
}

namespace Videos {
bool isSupported() { return VideoNetwork::current().behaviour().supported; }
void Initialize(const std::string& gameId, bool testMode, InitListener* listener, const LifeToken& token) {
  VideoNetwork::current().initialize(gameId, testMode, listener, token);
}
void Load(const std::string& placementId, LoadListener* listener, LifeToken token) {
  VideoNetwork::current().load(placementId, listener, std::move(token));
}
void Show(const std::string& placementId, ShowListener* listener, LifeToken token) {
  VideoNetwork::current().show(placementId, listener, std::move(token));
}
}  // namespace Videos

}  // namespace platform::videoads
