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

enum class InitError { Internal, InvalidArgument, Blocked };
enum class LoadError { Undetermined, NotInitialized, Internal, InvalidArgument, NoFill, Timeout };
enum class ShowError { NotInitialized, NotReady, PlayerError, InvalidArgument, NoConnection, AlreadyShowing, Internal };
enum class VideoEnd { Skipped, Completed, Undetermined };
const char* Name(InitError e);
const char* Name(LoadError e);
const char* Name(ShowError e);
const char* Name(VideoEnd s);

class InitListener {
 public:
  virtual ~InitListener() = default;
  virtual void OnInitDone() = 0;
  virtual void OnInitFailed(InitError error, const std::string& message) = 0;
};
class LoadListener {
 public:
  virtual ~LoadListener() = default;
  virtual void OnVideoLoaded(const std::string& placementId) = 0;
  virtual void OnVideoLoadFailed(const std::string& placementId, LoadError error, const std::string& message) = 0;
};
class ShowListener {
 public:
  virtual ~ShowListener() = default;
  virtual void OnVideoShowFailed(const std::string& placementId, ShowError error, const std::string& message) = 0;
  virtual void OnVideoShowStarted(const std::string& placementId) = 0;
  virtual void OnVideoClicked(const std::string& placementId) = 0;
  virtual void OnVideoShowCompleted(const std::string& placementId, VideoEnd state) = 0;
};

using LifeToken = std::weak_ptr<bool>;

namespace Videos {
bool isSupported();
void Initialize(const std::string& gameId, bool testMode, InitListener* listener, const LifeToken& token);
void Load(const std::string& placementId, LoadListener* listener, LifeToken token);
void Show(const std::string& placementId, ShowListener* listener, LifeToken token);
}  // namespace Videos

struct Behaviour {
  bool supported = true;
  bool initializes = true;  // false: initialisation fails with Internal
  bool fills = true;        // false: every load fails with NoFill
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
  bool finish(VideoEnd state);
  bool click();

  void initialize(const std::string& gameId, bool testMode, InitListener* listener, const LifeToken& token);
  void load(const std::string& placement, LoadListener* listener, LifeToken token);
  void show(const std::string& placement, ShowListener* listener, LifeToken token);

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
  ShowListener* showListener_ = nullptr;
  LifeToken showToken_;
  engine::Ref<ads::AdOverlay> overlay_;
  std::vector<std::pair<LifeToken, std::function<void()>>> events_;
};

}  // namespace platform::videoads
