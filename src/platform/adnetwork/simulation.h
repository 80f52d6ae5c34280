#pragma once
// The simulated network's side that tests, settings and the headless runner drive: how it
// answers, what it was told, and the player's hand on the ad that is on screen.
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "platform/adnetwork/ad_network.h"

namespace platform::ads {

class AdOverlay;

class AdNetwork : public engine::EngineSystem {
 public:
  explicit AdNetwork(engine::Engine& engine);
  ~AdNetwork() override;
  // The network of the running engine.
  static AdNetwork& current();

  Behaviour& behaviour() { return behaviour_; }
  // Changes how loads of `format` are answered; loads already in flight follow at once.
  void setFill(Format format, Fill fill) { behaviour_.fill[static_cast<int>(format)] = fill; }

  // What the game told the network.
  bool initializeCalled() const { return initializeCalls_ > 0; }
  int initializeCalls() const { return initializeCalls_; }
  const RequestSettings& requestConfiguration() const { return configuration_; }
  bool iosPauseOnBackground() const { return iosPause_; }
  int loadsStarted(Format format) const { return loadsStarted_[static_cast<int>(format)]; }
  const std::vector<RequestOptions>& requests() const { return requests_; }
  std::shared_ptr<BannerAd> banner() const { return banner_.lock(); }

  // The player's hand on the full-screen ad on screen; false when none is.
  std::shared_ptr<FullScreenAd> showing() const { return showing_.lock(); }
  bool close();
  bool reward();
  bool click();
  // Waits for the network's own threads (initialisation, app-state) to finish their callbacks.
  void joinThreads();

  // Called by the formats.
  void startLoad(const std::shared_ptr<FullScreenAd>& ad, std::function<void(std::optional<AdFailure>)> done);
  void startBannerLoad(const std::shared_ptr<BannerAd>& banner);
  void present(const std::shared_ptr<FullScreenAd>& ad);
  void dismiss(FullScreenAd& ad);
  void bannerChanged();
  void initialize(std::function<void(const InitStatus&)> onComplete);
  void configure(const RequestSettings& configuration) { configuration_ = configuration; }
  void setIosPause(bool pause) { iosPause_ = pause; }
  int subscribe(std::function<void(AppState)> handler);
  void unsubscribe(int id);
  void appStateChanged(AppState state);
  void record(const RequestOptions& request) { requests_.push_back(request); }

  void onUpdate() override;
  int order() const override { return -100; }

 private:
  struct PendingLoad {
    std::weak_ptr<FullScreenAd> ad;
    std::weak_ptr<BannerAd> banner;
    Format format;
    std::function<void(std::optional<AdFailure>)> done;
    long frame;
  };
  struct Handlers {
    std::mutex mutex;
    std::vector<std::pair<int, std::function<void(AppState)>>> list;
    int nextId = 1;
  };
  void spawn(std::function<void()> work);
  void updateOverlay();

  Behaviour behaviour_;
  std::shared_ptr<MainThreadQueue> executor_;
  std::shared_ptr<Handlers> handlers_;
  std::vector<std::thread> threads_;
  std::vector<std::function<void()>> deferred_;  // spawned work, in builds without threads
  std::vector<PendingLoad> loads_;
  std::vector<std::function<void()>> events_;  // raised during the next update
  std::weak_ptr<FullScreenAd> showing_;
  std::weak_ptr<BannerAd> banner_;
  engine::Ref<AdOverlay> overlay_;
  engine::Ref<AdOverlay> bannerOverlay_;
  RequestSettings configuration_;
  bool iosPause_ = false;
  int initializeCalls_ = 0;
  int loadsStarted_[kFormatCount] = {};
  std::vector<RequestOptions> requests_;
  friend class FullScreenAd;
  friend class BannerAd;

 public:
  void raise(std::function<void()> event) { events_.push_back(std::move(event)); }
};

}  // namespace platform::ads
