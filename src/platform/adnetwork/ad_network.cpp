/*
 * Runs the simulated ad network: requests made by ads are queued, then answered from onUpdate() on
 * the main thread. Initialisation and app-state callbacks go through spawn() instead, which uses a
 * worker thread where threads exist, and their receivers come back through MainThread::Post(). A
 * full-screen ad passes from startLoad() to present() and then to close() or Destroy(), with
 * showing_ naming the one that holds the screen. Banners follow their own path, and
 * updateOverlay() brings their strip in line with their state.
 */
#include <mutex>

#include "platform/adnetwork/ad_overlay.h"
#include "platform/adnetwork/simulation.h"
#include "platform/app/application.h"

namespace platform::ads {
namespace {

// The queue of the running engine's network, reachable from any thread without the engine.
std::mutex g_executorMutex;
std::shared_ptr<MainThreadQueue> g_executor;

// The listener is registered once per process however many networks are built, so a focus change
// is not reported twice. It looks the network up at each change rather than capturing one that may
// be gone by then.
void ListenToFocusOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    Application::addFocusListener([](Application::Focus focus) {
      engine::Engine* eng = engine::Engine::current();
      AdNetwork* network = eng ? eng->findSystem<AdNetwork>() : nullptr;
      if (network)
        network->appStateChanged(focus == Application::Focus::Foreground ? AppState::Foreground : AppState::Background);
    });
  });
}

// Indexed by the Format value, so the order must match the enum.
const char* kFormatNames[kFormatCount] = {"banner", "interstitial", "rewarded", "rewarded-interstitial", "app-open"};

}  // namespace

const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

const char* FormatName(Format format) { return kFormatNames[static_cast<int>(format)]; }

std::optional<Format> FormatFromName(std::string_view name) {
  for (int i = 0; i < kFormatCount; ++i)
    if (name == kFormatNames[i]) return static_cast<Format>(i);
  return std::nullopt;
}

void MainThread::Post(std::function<void()> work) {
  // The queue is copied under the lock and used outside it: the copy keeps it alive if the network
  // is destroyed meanwhile, and posting does not hold up other threads. With no network the work
  // is dropped.
  std::shared_ptr<MainThreadQueue> queue;
  {
    std::lock_guard lock(g_executorMutex);
    queue = g_executor;
  }
  if (queue) queue->post(std::move(work));
}

AdNetwork::AdNetwork(engine::Engine&)
    : executor_(std::make_shared<MainThreadQueue>()), handlers_(std::make_shared<Handlers>()) {
  {
    std::lock_guard lock(g_executorMutex);
    g_executor = executor_;
  }
  ListenToFocusOnce();
}

AdNetwork::~AdNetwork() {
  // Join before taking the lock: work still running may call MainThread::Post(), which needs the
  // same mutex, and waiting for it with the lock held would deadlock.
  joinThreads();
  std::lock_guard lock(g_executorMutex);
  // A newer network may already have installed its own queue, which must stay.
  if (g_executor == executor_) g_executor.reset();
}

AdNetwork& AdNetwork::current() { return engine::engine().system<AdNetwork>(); }

void AdNetwork::spawn(std::function<void()> work) {
#if KEL_NO_THREADS
  // Without threads (the browser), the work waits for the next join: as with a thread, it never
  // runs inside the call that asked for it, and it is done once joinThreads() returns.
  deferred_.push_back(std::move(work));
#else
  threads_.emplace_back(std::move(work));
#endif
}

void AdNetwork::joinThreads() {
  // Work may spawn more work, so each batch is moved out before it runs and the loop goes on until
  // none is left.
  while (!deferred_.empty()) {
    auto due = std::move(deferred_);
    deferred_.clear();
    for (auto& work : due) work();
  }
  for (auto& t : threads_)
    if (t.joinable()) t.join();
  threads_.clear();
}

void AdNetwork::initialize(std::function<void(const InitStatus&)> onComplete) {
  ++initializeCalls_;
  if (!behaviour_.initializes || !onComplete) return;
  InitStatus status;
  for (int i = 0; i < kFormatCount; ++i) status.adapterReady[kFormatNames[i]] = true;
  spawn([onComplete = std::move(onComplete), status] { onComplete(status); });
}

int AdNetwork::subscribe(std::function<void(AppState)> handler) {
  std::lock_guard lock(handlers_->mutex);
  const int id = handlers_->nextId++;
  handlers_->list.emplace_back(id, std::move(handler));
  return id;
}

void AdNetwork::unsubscribe(int id) {
  std::lock_guard lock(handlers_->mutex);
  std::erase_if(handlers_->list, [id](auto& entry) { return entry.first == id; });
}

void AdNetwork::appStateChanged(AppState state) {
  // The work shares ownership of the handler list, not of the network. Handlers are copied under
  // the lock and called after its release, so one may subscribe or unsubscribe without deadlock;
  // one removed after the copy still hears this change.
  spawn([handlers = handlers_, state] {
    std::vector<std::function<void(AppState)>> now;
    {
      std::lock_guard lock(handlers->mutex);
      for (auto& [id, h] : handlers->list) now.push_back(h);
    }
    for (auto& h : now) h(state);
  });
}

void AdNetwork::startLoad(const std::shared_ptr<FullScreenAd>& ad, std::function<void(std::optional<AdFailure>)> done) {
  ++loadsStarted_[static_cast<int>(ad->format())];
  // The frame number keeps onUpdate() from answering the load in the frame that asked for it.
  loads_.push_back(PendingLoad{ad, {}, ad->format(), std::move(done), engine::Time::frameCount()});
}

void AdNetwork::startBannerLoad(const std::shared_ptr<BannerAd>& banner) {
  ++loadsStarted_[static_cast<int>(Format::Banner)];
  // The banner fetched last is the one the strip shows.
  banner_ = banner;
  loads_.push_back(PendingLoad{{}, banner, Format::Banner, {}, engine::Time::frameCount()});
}

void AdNetwork::present(const std::shared_ptr<FullScreenAd>& ad) {
  std::weak_ptr<FullScreenAd> weak = ad;
  // Refusals are reported through OnShowFailed, never by a return value. The weak pointer keeps a
  // waiting event from prolonging the ad's life.
  auto fail = [this, weak](const std::string& message) {
    raise([weak, message] {
      auto a = weak.lock();
      if (!a || a->destroyed_) return;
      if (auto f = a->OnShowFailed) f(AdFailure{message});
    });
  };
  // This test comes first, so showing an ad that is already on screen also ends here and not at
  // the readiness test.
  if (auto current = showing_.lock(); current && current->showing_) return fail("Another ad is already showing.");
  if (behaviour_.failShows) return fail("The ad failed to present.");
  if (!ad->loaded_ || ad->destroyed_) return fail("The ad is not ready to be shown.");

  ad->loaded_ = false;  // a full-screen ad shows once
  ad->showing_ = true;
  ad->rewarded_ = false;
  showing_ = ad;
  if (!overlay_) overlay_ = AdOverlay::Create("AdNetworkOverlay", AdOverlay::Kind::FullScreen);
  overlay_->show(std::string(FormatName(ad->format())) + " ad\n" + ad->adUnitId(), [this] { close(); });
  raise([weak] {
    auto a = weak.lock();
    // A handler may call Destroy(), so the flag is tested again before each further event. Each
    // handler is copied before the call, so it can replace itself while running. The revenue is in
    // micros: 12000 is 0.012 USD.
    if (!a || a->destroyed_) return;
    if (auto f = a->OnOpened) f();
    if (a->destroyed_) return;
    if (auto f = a->OnImpression) f();
    if (a->destroyed_) return;
    if (auto f = a->OnPaid) f(AdRevenue{12000, "USD"});
  });
}

void AdNetwork::dismiss(FullScreenAd& ad) {
  ad.showing_ = false;
  if (showing_.lock().get() == &ad) showing_.reset();
  // The overlay is shared by the full-screen ads, so it is hidden only when no ad holds the
  // screen.
  if (overlay_ && !showing_.lock()) overlay_->hide();
}

bool AdNetwork::close() {
  auto ad = showing_.lock();
  if (!ad) return false;
  // The screen is freed before OnClosed is raised, so that handler can show the next ad without
  // being refused by present().
  dismiss(*ad);
  std::weak_ptr<FullScreenAd> weak = ad;
  raise([weak] {
    auto a = weak.lock();
    if (!a || a->destroyed_) return;
    if (auto f = a->OnClosed) f();
  });
  return true;
}

bool AdNetwork::reward() {
  auto ad = showing_.lock();
  // One reward per showing: present() clears the flag, and a second call before then returns
  // false.
  if (!ad || ad->rewarded_) return false;
  if (ad->format() != Format::Rewarded && ad->format() != Format::RewardedInterstitial) return false;
  ad->rewarded_ = true;
  std::weak_ptr<FullScreenAd> weak = ad;
  raise([weak] {
    auto a = weak.lock();
    if (!a || a->destroyed_) return;
    const Reward reward{"coins", 10};
    // A rewarded ad reports through its own event, a rewarded interstitial through the callback
    // given to Show().
    if (a->format() == Format::Rewarded) {
      if (auto f = static_cast<RewardedAd&>(*a).OnRewardEarned) f(reward);
    } else if (auto f = a->onReward_) {
      f(reward);
    }
  });
  return true;
}

bool AdNetwork::click() {
  auto ad = showing_.lock();
  if (!ad) return false;
  std::weak_ptr<FullScreenAd> weak = ad;
  raise([weak] {
    auto a = weak.lock();
    if (a && !a->destroyed_)
      if (auto f = a->OnClicked) f();
  });
  return true;
}

void AdNetwork::bannerChanged() { updateOverlay(); }

void AdNetwork::updateOverlay() {
  auto banner = banner_.lock();
  const bool visible = banner && banner->visible();
  if (!visible) {
    if (bannerOverlay_) bannerOverlay_->hide();
    return;
  }
  const bool top = banner->position() == BannerPlace::Top;
  // The strip's place is fixed when it is created and can be told from its name, so a banner at
  // the other edge needs a new overlay.
  if (bannerOverlay_ && (bannerOverlay_->node().name == "AdNetworkBannerTop") != top) {
    engine::engine().Destroy(&bannerOverlay_->node());
    bannerOverlay_.reset();
  }
  if (!bannerOverlay_)
    bannerOverlay_ = AdOverlay::Create(top ? "AdNetworkBannerTop" : "AdNetworkBannerBottom",
                                       top ? AdOverlay::Kind::BannerTop : AdOverlay::Kind::BannerBottom);
  if (!bannerOverlay_->shown()) bannerOverlay_->show("banner ad " + banner->adUnitId(), {});
}

void AdNetwork::onUpdate() {
  // The network's threads are short-lived; waiting for them here makes each frame see every
  // callback raised before it began, so headless runs stay repeatable.
  joinThreads();
  executor_->drain();

  std::vector<PendingLoad> loads;
  // Callbacks below may start new loads; swapping the list out keeps this loop valid while they
  // are added to loads_.
  loads.swap(loads_);
  const long frame = engine::Time::frameCount();
  for (PendingLoad& load : loads) {
    const Fill fill = behaviour_.fill[static_cast<int>(load.format)];
    // A load started in frame 10 is put back during frame 10 and answered in frame 11 at the
    // earliest. A held one goes round until its format's fill changes.
    if (load.frame == frame || fill == Fill::Hold) {
      loads_.push_back(std::move(load));
      continue;
    }
    if (load.format == Format::Banner) {
      auto banner = load.banner.lock();
      if (!banner || banner->destroyed_) continue;
      if (fill == Fill::Fill) {
        banner->loaded_ = true;
        if (auto f = banner->OnBannerLoaded) f();
        // OnBannerLoaded may have destroyed the banner, hence the second test.
        if (auto f = banner->OnPaid; f && !banner->destroyed_) f(AdRevenue{3000, "USD"});
      } else if (auto f = banner->OnBannerLoadFailed) {
        f(AdFailure{"No fill."});
      }
      continue;
    }
    auto ad = load.ad.lock();
    // An ad destroyed while loading gets no answer at all.
    if (!ad || ad->destroyed_) continue;
    if (fill == Fill::Fill) {
      ad->loaded_ = true;
      load.done(std::nullopt);
    } else {
      load.done(AdFailure{"No fill."});
    }
  }

  std::vector<std::function<void()>> events;
  // Taken after the loads, so events queued by their callbacks still go out in this update, while
  // those queued by the events themselves wait for the next.
  events.swap(events_);
  for (auto& event : events) event();
  updateOverlay();
}

void FullScreenAd::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  loaded_ = false;
  // The network is needed only for an ad on screen. Events already waiting see destroyed_ and stay
  // silent.
  if (showing_) AdNetwork::current().dismiss(*this);
}

void FullScreenAd::show(std::function<void(const Reward&)> onReward) {
  // Replaced on every show, so a callback from an earlier showing cannot be paid again.
  onReward_ = std::move(onReward);
  AdNetwork::current().present(shared_from_this());
}

namespace AdService {
void Initialize(std::function<void(const InitStatus&)> onComplete) {
  AdNetwork::current().initialize(std::move(onComplete));
}
void SetRequestSettings(const RequestSettings& configuration) { AdNetwork::current().configure(configuration); }
void SetPauseOnBackground(bool pause) { AdNetwork::current().setIosPause(pause); }
}  // namespace AdService

namespace AppStateWatch {
int Subscribe(std::function<void(AppState)> handler) { return AdNetwork::current().subscribe(std::move(handler)); }
void Unsubscribe(int id) {
  // Unlike Subscribe(), this tolerates an engine whose network is absent and then does nothing.
  if (auto* network = engine::engine().findSystem<AdNetwork>()) network->unsubscribe(id);
}
}  // namespace AppStateWatch

}  // namespace platform::ads
