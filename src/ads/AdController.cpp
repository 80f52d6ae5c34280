/*
 * Sets up the ad sources at launch and decides which of them serves each show request. OnBegin
 * settles addresses, simulation and ad ids before it initialises the ad network; the completion
 * callback then posts UpdateClick to the main thread, which asks the promotion server for
 * permission and starts the first loads. The show methods for interstitial, rewarded and banner
 * ads all pass through AdsEnabled, which combines that permission with the stored RemoveAds key.
 * The debug log stands apart: its listener list is shared by all threads and is copied and swapped
 * whole on each change.
 */
#include "ads/AdController.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "ads/BrenvoAds.h"
#include "ads/CPManager.h"
#include "ads/publisher_settings.h"
#include "ads/web_requests.h"
#include "platform/adnetwork/simulation.h"
#include "platform/app/application.h"
#include "platform/notifications/notification_center.h"
#include "platform/prefs/prefs.h"

namespace game {
namespace ads = platform::ads;

engine::Ref<AdController> AdController::Instance;

namespace {

// Each entry pairs a listener with the id AddDebugListener gave out, which is the only handle for
// removing it.
struct DebugListeners {
  std::vector<std::pair<int, AdController::DebugEvent>> list;
};
// The listener list is immutable once published and replaced whole by compare-and-swap, so
// readers on any thread need no lock. Every published list is kept until the process ends:
// a reader may still be walking one that has just been replaced, and changes are rare.
std::atomic<const DebugListeners*> g_debugListeners{nullptr};
// Ids come from an atomic increment, so two threads adding listeners at once still get different
// ones.
std::atomic<int> g_nextDebugListener{1};

// Takes ownership and hands back a plain pointer that stays valid: when the vector grows it moves
// the owning pointers, not the lists they point to. The mutex guards only this vector, and readers
// of a published list never take it.
const DebugListeners* Keep(std::unique_ptr<DebugListeners> list) {
  static std::mutex mutex;
  static std::vector<std::unique_ptr<DebugListeners>> kept;
  std::lock_guard lock(mutex);
  kept.push_back(std::move(list));
  return kept.back().get();
}

// Copies the published list, applies the change to the copy and tries to publish it. If another
// thread got in first, the failed exchange loads that thread's list into current and the change is
// applied again to a fresh copy, so neither change is lost. The change can therefore run several
// times and must touch nothing but the list it is given.
template <class Change>
void ReplaceListeners(Change change) {
  const DebugListeners* current = g_debugListeners.load(std::memory_order_acquire);
  while (true) {
    auto next = current ? std::make_unique<DebugListeners>(*current) : std::make_unique<DebugListeners>();
    change(next->list);
    const DebugListeners* published = Keep(std::move(next));
    // Release makes the finished list visible to any thread that loads the pointer with acquire.
    // The weak form may also fail without a rival, which only costs one more round.
    if (g_debugListeners.compare_exchange_weak(current, published, std::memory_order_acq_rel, std::memory_order_acquire))
      return;
  }
}

}  // namespace

namespace {
// Lower-case digits are refused as well, so a hash ending in "af" is left out of the test devices.
bool IsHashedDeviceId(const std::string& id) {
  return id.size() == 32 &&
         std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

}  // namespace

KEL_DEFINE_TYPE(AdController)
void AdController::Reflect(engine::TypeBuilder<AdController>& r) {
  // storeName is the one field registered under a different name, the one the scene uses for it.
  r.KEL_FIELD(BannerID)
      .KEL_FIELD(InterstitialID)
      .KEL_FIELD(RewardedID)
      .KEL_FIELD(RewardedInterstitialID)
      .KEL_FIELD(AppOpenID)
      .KEL_FIELD(VideoAdsGameId)
      .KEL_FIELD(VIDEO_PLACEMENT)
      .KEL_FIELD(REWARDED_VIDEO_PLACEMENT)
      .KEL_FIELD_AS("StoreName", storeName)
      .KEL_FIELD(AllowCP)
      .KEL_FIELD(useAdNetwork)
      .KEL_FIELD(useVideoAds)
      .KEL_FIELD(useBrenvoAds)
      .KEL_FIELD(bannerPos)
      .KEL_FIELD(testMode)
      .KEL_FIELD(NotificationHeading)
      .KEL_FIELD(NotificationTagline)
      .KEL_FIELD(TestDeviceHash)
      .KEL_FIELD(RequestKeyword)
      .KEL_FIELD(PromotionServer)
      .KEL_FIELD(StorePagePrefix)
      .KEL_FIELD(GeolocationURL)
      .KEL_FIELD(DeveloperPages)
      .KEL_FIELD(PrivacyPages)
      .KEL_FIELD(Simulation);
  r.KEL_METHOD(ShowInterstitialForPause)
      .KEL_METHOD(ShowRewardedVideo)
      .KEL_METHOD(UserCompletedRewardedVideo)
      .KEL_METHOD(ShowBannerAds)
      .KEL_METHOD(hideBannerAd)
      .KEL_METHOD(DestroyBannerAd)
      .KEL_METHOD(ShowCP)
      .KEL_METHOD(HideCP)
      .KEL_METHOD(ShowAppOpenAd)
      .KEL_METHOD(MoreGames)
      .KEL_METHOD(PrivacyPolicy)
      .KEL_METHOD(RateUs)
      .KEL_METHOD(RemoveAds);
}

void AdController::OnCreate() {
  // A second copy lives until the end of the frame, so its other callbacks may still run; live_ is
  // what makes OnBegin return for it.
  live_ = engine::SingleInstance<AdController>::OnCreated(*this, Instance, engine::NewcomerRemoval::EndOfFrame);
}

// Zero means not subscribed, which is the case for a second copy because it leaves OnBegin before
// subscribing.
void AdController::OnRemoved() {
  if (appStateSubscription_) ads::AppStateWatch::Unsubscribe(appStateSubscription_);
  appStateSubscription_ = 0;
}

// A publisher setting replaces the scene's value only when it is present. This has to run before
// UpdateClick, which reads PromotionServer to decide whether to ask at all.
void AdController::applyPublisherSettings() {
  const PublisherSettings& settings = CurrentPublisherSettings();
  if (settings.promotionServer) PromotionServer = *settings.promotionServer;
  if (settings.geolocationUrl) GeolocationURL = *settings.geolocationUrl;
  // Whatever the source, the scene included: an address that is not https asks nothing of anyone,
  // so the remote switch never answers "Yes" and the ads stay off.
  PromotionServer = HttpsOrNothing("promotion server", PromotionServer);
  GeolocationURL = HttpsOrNothing("geolocation service", GeolocationURL);
}

// Carries the scene's Simulation switches into both simulated networks. OnBegin calls it before
// either is initialised, so that their first answers already follow the switches.
void AdController::applySimulation() {
  ads::Behaviour& b = ads::AdNetwork::current().behaviour();
  b.initializes = Simulation.networkInitializes;
  auto fill = [](bool on) { return on ? ads::Fill::Fill : ads::Fill::NoFill; };
  b.fill[static_cast<int>(ads::Format::Banner)] = fill(Simulation.fillBanner);
  b.fill[static_cast<int>(ads::Format::Interstitial)] = fill(Simulation.fillInterstitial);
  b.fill[static_cast<int>(ads::Format::Rewarded)] = fill(Simulation.fillRewarded);
  b.fill[static_cast<int>(ads::Format::RewardedInterstitial)] = fill(Simulation.fillRewardedInterstitial);
  b.fill[static_cast<int>(ads::Format::AppOpen)] = fill(Simulation.fillAppOpen);
  b.failShows = Simulation.failShows;
  platform::videoads::Behaviour& v = platform::videoads::VideoNetwork::current().behaviour();
  v.supported = Simulation.videoSupported;
  v.initializes = Simulation.videoInitializes;
  v.fills = Simulation.videoFills;
}

void AdController::OnBegin() {
  if (!live_) return;
  applyPublisherSettings();
  applySimulation();
  // The ids are replaced before the network is initialised, because the first loads follow from
  // its completion callback.
  if (testMode) {
    // The network's public sample units; the banner shares the app-open one.
    BannerID = "sample/app-open";
    InterstitialID = "sample/interstitial";
    RewardedID = "sample/rewarded";
    RewardedInterstitialID = "sample/rewarded-interstitial";
    AppOpenID = "sample/app-open";
  }

  static constexpr int kReminderDays[] = {1, 2, 7, 28};
  // Headings and taglines are paired by index, so the shorter list decides: three headings and
  // five taglines give three reminders, for days 1, 2 and 7, and the one for day 28 is dropped.
  const size_t texts = std::min(NotificationHeading.size(), NotificationTagline.size());
  if (texts < std::size(kReminderDays))
    engine::Log::Error("AdController: " + std::to_string(texts) +
                       " reminder texts configured, four needed; the missing reminders are not sent");
  {
    // The launch's reminders reach the file in one write.
    platform::notifications::NotificationCenter::Batch once(platform::notifications::NotificationCenter::Default());
    // Texts beyond the fourth have no day to go with and are ignored.
    for (size_t i = 0; i < std::min(texts, std::size(kReminderDays)); ++i)
      NotificationCall(NotificationHeading[i], NotificationTagline[i], kReminderDays[i]);
  }

  ads::AdService::SetPauseOnBackground(true);
  ads::RequestSettings configuration;
  configuration.childAudience = -1;
  configuration.testDevices.push_back("SIMULATOR");
  // An empty hash simply means no extra test device; only a malformed one is logged.
  if (IsHashedDeviceId(TestDeviceHash))
    configuration.testDevices.push_back(TestDeviceHash);
  else if (!TestDeviceHash.empty())
    engine::Log::Error("AdController: TestDeviceHash must be 32 upper-case hexadecimal digits; left out");
  ads::AdService::SetRequestSettings(configuration);

  // Both callbacks may arrive off the main thread; they only hand work to the executor, with a
  // reference that is read on the main thread.
  const engine::Ref<AdController> self(this);
  ads::AdService::Initialize([self](const ads::InitStatus& status) { HandleInitCompleteAction(self, status); });
  appStateSubscription_ = ads::AppStateWatch::Subscribe([self](ads::AppState state) { OnAppStateChanged(self, state); });
  InitializeVideoAds();
}

void AdController::HandleInitCompleteAction(const engine::Ref<AdController>& self, const ads::InitStatus&) {
  // The engine's log is the main thread's, so even the first line travels through the executor.
  ads::MainThread::Post([] { engine::Log::Info("Initialization complete."); });
  // The reference is resolved when the posted work runs, so a controller removed in the meantime
  // yields null and no routine starts. As the status is ignored, the remote switch is asked
  // whatever the network reported.
  ads::MainThread::Post([self] {
    engine::Log::Info("Initialization complete.");
    if (AdController* c = self.get()) c->StartRoutine(c->UpdateClick());
  });
}

// Asks the remote switch once and starts the loads if it allows ads. With no server, or after a
// failed request, allowAds keeps its initial false. The answer is compared exactly, so "yes" turns
// ads off just as "No" does.
engine::Routine AdController::UpdateClick() {
  if (PromotionServer.empty()) {
    engine::Log::Info("AdController: no promotion server configured; ads stay off for this run");
    remoteSwitchSettled = true;
    co_return;
  }
  auto request = WebRequests::Post(JoinAddress(PromotionServer, "cp/cp_manager.php"),
                                   {{"request", "AdsStatus"}, {"identifier", platform::Application::identifier()}});
  co_await engine::WaitFor(request);
  remoteSwitchSettled = true;
  if (!request->ok()) {
    engine::Log::Info(request->errorText());
    co_return;
  }
  if (request->text() != "Yes") {
    allowAds = false;
    co_return;
  }
  // Lets go of the reply now; the coroutine would otherwise hold it until the routine ends.
  request.reset();
  engine::Log::Info("abcdef");
  allowAds = true;
  // Inside the class the bare name LoadBrenvoAds means the method, so the enum needs its
  // namespace.
  if (useBrenvoAds == game::LoadBrenvoAds::Yes) LoadBrenvoAds();
  if (useAdNetwork == LoadNetworkAds::Yes) {
    RequestBannerAd();
    RequestAndLoadInterstitialAd();
    RequestAndLoadRewardedAd();
    RequestAndLoadRewardedInterstitialAd();
    RequestAndLoadAppOpenAd();
  }
  if (AllowCP == CrossPromo::Yes) engine::engine().Spawn("CrossPromotion");
}

// Both conditions are read afresh on every call. Until the server has said "Yes" this is false,
// and a stored RemoveAds of 1 keeps it false even then.
bool AdController::AdsEnabled() const { return platform::SavedKeys::GetInt("RemoveAds") == 0 && allowAds; }

// The first source whose condition holds takes the request. The ad network needs a loaded
// interstitial, while the video network is chosen by its setting alone, so house ads get their
// turn only when useVideoAds is not Yes.
void AdController::ShowInterstitialAds() {
  if (!AdsEnabled()) return;
  if (useAdNetwork == LoadNetworkAds::Yes && interstitialAd && interstitialAd->IsLoaded()) {
    interstitialAd->Show();
  } else if (useVideoAds == LoadVideoAds::Yes) {
    ShowNonRewardedVideoAd();
  } else if (useBrenvoAds == game::LoadBrenvoAds::Yes) {
    ShowBrenvoAds();
  } else {
    engine::Log::Info("No Ad Found");
  }
}

// The same chain without the house ad: when neither network qualifies, the pause goes on with no
// ad.
void AdController::ShowInterstitialForPause() {
  if (!AdsEnabled()) return;
  if (useAdNetwork == LoadNetworkAds::Yes && interstitialAd && interstitialAd->IsLoaded())
    interstitialAd->Show();
  else if (useVideoAds == LoadVideoAds::Yes)
    ShowNonRewardedVideoAd();
}

// The rewarded interstitial is the last resort, reached only when there is no rewardedAd object
// and the video network is switched off.
void AdController::ShowRewardedVideo() {
  if (!AdsEnabled()) return;
  if (useAdNetwork == LoadNetworkAds::Yes && rewardedAd)
    rewardedAd->Show();  // whether it has loaded is the network's affair
  else if (useVideoAds == LoadVideoAds::Yes)
    ShowVideoRewardedAd();
  else if (useAdNetwork == LoadNetworkAds::Yes && rewardedInterstitialAd)
    ShowRewardedInterstitialAd();
}

// Tells whether an ad object exists, not whether it has loaded. AdsEnabled and the video network
// play no part in the answer.
bool AdController::isRewardedVideoAvailable() const {
  return useAdNetwork == LoadNetworkAds::Yes && (rewardedAd || rewardedInterstitialAd);
}

void AdController::UserCompletedRewardedVideo() { engine::Log::Info("Reward Granted"); }

void AdController::ShowBannerAds() {
  if (AdsEnabled() && bannerView) bannerView->Show();
}

void AdController::hideBannerAd() {
  if (AdsEnabled() && bannerView) bannerView->Hide();
}

// Not gated by AdsEnabled, so the banner can still be taken down after RemoveAds has been stored,
// when ShowBannerAds and hideBannerAd do nothing.
void AdController::DestroyBannerAd() {
  if (bannerView) bannerView->Destroy();
}

void AdController::ShowCP() {
  if (AllowCP == CrossPromo::Yes && CPManager::instance) CPManager::instance->showCp();
}

void AdController::HideCP() {
  if (AllowCP == CrossPromo::Yes && CPManager::instance) CPManager::instance->HideCp();
}

// Takes effect at the next AdsEnabled call, since the key is read there each time; an ad already
// on screen is not touched.
void AdController::RemoveAds() {
  platform::SavedKeys::SetInt("RemoveAds", 1);
  platform::SavedKeys::Save();
}

// A configured page replaces the built-in one but does not add one: a store for which StoreLinks
// has no page opens nothing, even with an entry in DeveloperPages. An index outside the list falls
// through to the built-in page.
void AdController::MoreGames() {
  const auto index = static_cast<size_t>(storeName);
  if (static_cast<int>(storeName) >= 0 && index < DeveloperPages.size() && !DeveloperPages[index].empty()) {
    if (StoreLinks::DeveloperPage(storeName)) platform::Application::OpenAddress(DeveloperPages[index]);
    return;
  }
  if (auto page = StoreLinks::DeveloperPage(storeName)) platform::Application::OpenAddress(*page);
}

void AdController::PrivacyPolicy() {
  auto page = StoreLinks::PrivacyPolicyPage(storeName, PromotionServer);
  if (!page) return;
  // The maker's shared page always follows the configured promotion server; a PrivacyPages entry
  // can only move an account's own page, so no second list of the shared address can go stale.
  const auto index = static_cast<size_t>(storeName);
  if (StoreLinks::HasOwnPrivacyPage(storeName) && index < PrivacyPages.size() && !PrivacyPages[index].empty())
    page = PrivacyPages[index];
  platform::Application::OpenAddress(*page);
}

void AdController::RateUs() {
  // The running game's own identifier, whatever account the build belongs to.
  platform::Application::OpenAddress(StoreLinks::StoreDeepLink(platform::Application::identifier()));
}

int AdController::AddDebugListener(DebugEvent listener) {
  const int id = g_nextDebugListener.fetch_add(1);
  // The listener is copied into the list, not moved, because a lost exchange runs this change
  // again and needs it intact.
  ReplaceListeners([&](auto& list) { list.emplace_back(id, listener); });
  return id;
}

// An unknown id changes nothing. A DebugLog on another thread may still be walking the previous
// list, so the listener can be called once more after this returns; whatever it uses must live on
// past that.
void AdController::RemoveDebugListener(int id) {
  ReplaceListeners([id](auto& list) { std::erase_if(list, [id](auto& entry) { return entry.first == id; }); });
}

// Listeners run on the calling thread, in the order they were added. One may add or remove
// listeners from inside its call, since the list being walked is never altered.
void AdController::DebugLog(const std::string& msg) {
  if (const DebugListeners* listeners = g_debugListeners.load(std::memory_order_acquire))
    for (auto& [id, listener] : listeners->list) listener(msg);
  engine::Log::Info(msg);
}

}  // namespace game
