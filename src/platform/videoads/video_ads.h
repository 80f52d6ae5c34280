#pragma once
// The video-ad network: initialise with a game identifier, then load and show placements by
// name; it reports back through three listener roles. Simulated like the ad network: loads
// complete on a later frame, fill or fail as its behaviour says, a shown video is an overlay the
// player closes (completed), skips or clicks. Every callback arrives on the main thread.
//
// Listeners are not owned: each call takes the listener's life token and stays silent once it
// has expired.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace platform::ads {
class AdOverlay;
}

namespace platform::videoads {

enum class InitializationError { INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
enum class LoadError { UNKNOWN, INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT };
enum class ShowError { NOT_INITIALIZED, NOT_READY, VIDEO_PLAYER_ERROR, INVALID_ARGUMENT, NO_CONNECTION, ALREADY_SHOWING, INTERNAL_ERROR };
enum class ShowCompletionState { SKIPPED, COMPLETED, UNKNOWN };
const char* Name(InitializationError e);
const char* Name(LoadError e);
const char* Name(ShowError e);
const char* Name(ShowCompletionState s);

class IInitializationListener {
 public:
  virtual ~IInitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};
class ILoadListener {
 public:
  virtual ~ILoadListener() = default;
  virtual void OnUnityAdsAdLoaded(const std::string& placementId) = 0;
  virtual void OnUnityAdsFailedToLoad(const std::string& placementId, LoadError error, const std::string& message) = 0;
};
class IShowListener {
 public:
  virtual ~IShowListener() = default;
  virtual void OnUnityAdsShowFailure(const std::string& placementId, ShowError error, const std::string& message) = 0;
  virtual void OnUnityAdsShowStart(const std::string& placementId) = 0;
  virtual void OnUnityAdsShowClick(const std::string& placementId) = 0;
  virtual void OnUnityAdsShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

using LifeToken = std::weak_ptr<bool>;

namespace Advertisement {
bool isSupported();
void Initialize(const std::string& gameId, bool testMode, IInitializationListener* listener, LifeToken token);
void Load(const std::string& placementId, ILoadListener* listener, LifeToken token);
void Show(const std::string& placementId, IShowListener* listener, LifeToken token);
}  // namespace Advertisement

struct Behaviour {
  bool supported = true;
  bool initializes = true;  // false: initialisation fails with INTERNAL_ERROR
  bool fills = true;        // false: every load fails with NO_FILL
};

class VideoNetwork : public engine::EngineSystem {
 public:
  explicit VideoNetwork(engine::Engine&) {}
  static VideoNetwork& current();

  Behaviour& behaviour() { return behaviour_; }
  bool initialized() const { return initialized_; }
  int initializeCalls() const { return initializeCalls_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  int loads(const std::string& placement) const;
  bool ready(const std::string& placement) const;
  // The video on screen, empty when none.
  const std::string& showing() const { return showing_; }
  // The player's hand on the video on screen; false when none is.
  bool finish(ShowCompletionState state);
  bool click();

  void initialize(const std::string& gameId, bool testMode, IInitializationListener* listener, LifeToken token);
  void load(const std::string& placement, ILoadListener* listener, LifeToken token);
  void show(const std::string& placement, IShowListener* listener, LifeToken token);

  void onUpdate() override;

 private:
  struct Placement {
    bool ready = false;
    int loads = 0;
  };
  void raise(LifeToken token, std::function<void()> event);

  Behaviour behaviour_;
  bool initialized_ = false;
  int initializeCalls_ = 0;
  std::string gameId_;
  bool testMode_ = false;
  std::map<std::string, Placement> placements_;
  std::string showing_;
  IShowListener* showListener_ = nullptr;
  LifeToken showToken_;
  engine::Ref<ads::AdOverlay> overlay_;
  std::vector<std::pair<LifeToken, std::function<void()>>> events_;
};

}  // namespace platform::videoads
