#pragma once
// The mobile ad network the game's ad controller talks to: initialisation, request
// configuration, banner, interstitial, rewarded, rewarded-interstitial and app-open ads with
// their events, and the app-state notifier.
//
// It is simulated. Loads complete on a later frame and fill or fail as the network's behaviour
// says (set from the ad controller's settings or by the headless runner's `ads` verbs); ads on
// screen are canvas overlays with a close button. Like a real network it raises the
// initialisation-complete and app-state callbacks on a thread of its own: whoever receives them
// hands the work to the main thread through MainThread. Every other event is raised
// on the main thread while the engine runs its systems.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adnetwork/main_thread_executor.h"

namespace platform::ads {

struct AdFailure {
  std::string message;
  const std::string& Message() const { return message; }
};
struct AdRevenue {
  int64_t Value = 0;  // micros of the currency
  std::string CurrencyCode;
};
struct Reward {
  std::string Type;
  double Amount = 0;
};
struct RequestOptions {
  std::vector<std::string> Keywords;
};
struct RequestSettings {
  int childAudience = -1;  // -1: unspecified
  std::vector<std::string> testDevices;
};
struct InitStatus {
  std::map<std::string, bool> adapterReady;
};

enum class BannerPlace { Top, Bottom };
struct BannerSize {
  int width = 320;
  int height = 50;
  static BannerSize Banner() { return {320, 50}; }
};
enum class AppState { Background = 0, Foreground = 1 };
const char* AppStateName(AppState state);
enum class ScreenOrientation {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5
};

enum class Format { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
inline constexpr int kFormatCount = 5;
const char* FormatName(Format format);  // "banner", "interstitial", "rewarded", "rewarded-interstitial", "app-open"
std::optional<Format> FormatFromName(std::string_view name);

// How the simulated network answers.
enum class Fill { Fill, NoFill, Hold };  // Hold: the load stays in flight until told otherwise
struct Behaviour {
  bool initializes = true;  // false: the initialisation never reports completion
  Fill fill[kFormatCount] = {Fill::Fill, Fill::Fill, Fill::Fill, Fill::Fill, Fill::Fill};
  bool failShows = false;  // every show request fails to present
};

class AdNetwork;

// What every full-screen format shares.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(Format format, std::string adUnitId) : format_(format), adUnitId_(std::move(adUnitId)) {}
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  std::function<void()> OnOpened;
  std::function<void()> OnClosed;
  std::function<void(const AdFailure&)> OnShowFailed;
  std::function<void()> OnImpression;
  std::function<void()> OnClicked;
  std::function<void(const AdRevenue&)> OnPaid;

  Format format() const { return format_; }
  const std::string& adUnitId() const { return adUnitId_; }
  bool loaded() const { return loaded_; }
  bool showing() const { return showing_; }
  bool destroyed() const { return destroyed_; }
  // Releases the ad; its events stop. An ad on screen is taken down.
  void Destroy();

 protected:
  void show(std::function<void(const Reward&)> onReward = {});

 private:
  friend class AdNetwork;
  Format format_;
  std::string adUnitId_;
  bool loaded_ = false;
  bool showing_ = false;
  bool destroyed_ = false;
  bool rewarded_ = false;
  std::function<void(const Reward&)> onReward_;
};

class InterstitialAd : public FullScreenAd {
 public:
  explicit InterstitialAd(std::string adUnitId) : FullScreenAd(Format::Interstitial, std::move(adUnitId)) {}
  std::function<void()> OnLoaded;
  std::function<void(const AdFailure&)> OnLoadFailed;
  void Fetch(const RequestOptions& request);
  bool IsLoaded() const { return loaded(); }
  void Show() { show(); }
};

class RewardedAd : public FullScreenAd {
 public:
  explicit RewardedAd(std::string adUnitId) : FullScreenAd(Format::Rewarded, std::move(adUnitId)) {}
  std::function<void()> OnLoaded;
  std::function<void(const AdFailure&)> OnLoadFailed;
  std::function<void(const Reward&)> OnRewardEarned;
  void Fetch(const RequestOptions& request);
  bool IsLoaded() const { return loaded(); }
  void Show();
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdFailure>)>;
  explicit RewardedInterstitialAd(std::string adUnitId)
      : FullScreenAd(Format::RewardedInterstitial, std::move(adUnitId)) {}
  static void Load(const std::string& adUnitId, const RequestOptions& request, LoadCallback done);
  void Show(std::function<void(const Reward&)> onReward) { show(std::move(onReward)); }
};

class AppOpenAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdFailure>)>;
  AppOpenAd(std::string adUnitId, ScreenOrientation orientation)
      : FullScreenAd(Format::AppOpen, std::move(adUnitId)), orientation_(orientation) {}
  static void Load(const std::string& adUnitId, ScreenOrientation orientation, const RequestOptions& request,
                   LoadCallback done);
  ScreenOrientation orientation() const { return orientation_; }
  void Show() { show(); }

 private:
  ScreenOrientation orientation_;
};

class BannerAd : public std::enable_shared_from_this<BannerAd> {
 public:
  BannerAd(std::string adUnitId, BannerSize size, BannerPlace position)
      : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}
  ~BannerAd();
  BannerAd(const BannerAd&) = delete;
  BannerAd& operator=(const BannerAd&) = delete;

  std::function<void()> OnBannerLoaded;
  std::function<void(const AdFailure&)> OnBannerLoadFailed;
  std::function<void()> OnOpened;
  std::function<void()> OnClosed;
  std::function<void(const AdRevenue&)> OnPaid;

  void Fetch(const RequestOptions& request);
  void Show();
  void Hide();
  void Destroy();

  const std::string& adUnitId() const { return adUnitId_; }
  BannerSize size() const { return size_; }
  BannerPlace position() const { return position_; }
  bool loaded() const { return loaded_; }
  bool visible() const { return visible_ && loaded_ && !destroyed_; }
  bool destroyed() const { return destroyed_; }

 private:
  friend class AdNetwork;
  std::string adUnitId_;
  BannerSize size_;
  BannerPlace position_;
  bool loaded_ = false;
  bool visible_ = true;  // a loaded banner shows until hidden, as the real networks do
  bool destroyed_ = false;
};

namespace AdService {
// The completion callback is raised on a thread of the network's own.
void Initialize(std::function<void(const InitStatus&)> onComplete);
void SetRequestSettings(const RequestSettings& configuration);
void SetPauseOnBackground(bool pause);
}  // namespace AdService

namespace AppStateWatch {
// Handlers are called on a thread of the network's own, once per foreground/background change.
int Subscribe(std::function<void(AppState)> handler);
void Unsubscribe(int id);
}  // namespace AppStateWatch

}  // namespace platform::ads
