/*
 * Runs the house advertisement: fetches its details from the promotion server, fills in the texts
 * and pictures, counts down to the skip button and answers the ad's buttons. Fetch starts a chain
 * in which the details reply must arrive first, because the picture addresses are built from the
 * identifier it carries. AppDetails holds that reply and also tells the download button which
 * store page to open. When a request fails, the content already on the template stays in place.
 */
#include "ads/BrenvoAds.h"

#include "ads/AdController.h"
#include "ads/device_state.h"
#include "ads/downloaded_sprites.h"
#include "ads/web_requests.h"
#include "platform/app/application.h"
#include "platform/http/http.h"

namespace game {

engine::Ref<BrenvoAds> BrenvoAds::instance;

namespace {
constexpr int kDetailFields = 3;  // title, package identifier, subtitle

// Keeps empty parts, so "A$$B" gives "A", "" and "B", and an empty text gives one empty part. For
// the last part the length passed to substr runs past the end, which substr cuts to what is left.
std::vector<std::string> SplitOnDollar(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('$', start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}
}  // namespace

KEL_DEFINE_TYPE(BrenvoAds)
void BrenvoAds::Reflect(engine::TypeBuilder<BrenvoAds>& r) {
  r.KEL_FIELD(SkipAdsCountDownText)
      .KEL_FIELD(Heading)
      .KEL_FIELD(Subtitle)
      .KEL_FIELD(PrivacyPolicyPanel)
      .KEL_FIELD(SkipCountDown)
      .KEL_FIELD(SkipButton)
      .KEL_FIELD(Icon)
      .KEL_FIELD(Banner)
      .KEL_FIELD(AppDetails);
  r.KEL_METHOD(Fetch).KEL_METHOD(ButtonMethods);
}

// A second copy is removed at once and reads no settings. The addresses are copied here a single
// time, so publisher settings reach this object only if it is created after AdController::OnBegin
// has applied them.
void BrenvoAds::OnCreate() {
  if (!engine::SingleInstance<BrenvoAds>::OnCreated(*this, instance, engine::NewcomerRemoval::AtOnce)) return;
  storePagePrefix_ = StoreLinks::kDetailsPagePrefix;
  if (AdController* ads = AdController::Instance.get()) {
    server_ = ads->PromotionServer;
    storePagePrefix_ = ads->StorePagePrefix;
  }
  if (!server_.empty()) AdsDetailsURL = JoinAddress(server_, "brenvo_ads/brenvoads.php");
}

void BrenvoAds::OnBegin() { engine::Log::Info(Device::OrientationName(Device::Orientation())); }

void BrenvoAds::OnRemoved() { engine::SingleInstance<BrenvoAds>::OnDestroyed(*this, instance); }

void BrenvoAds::Fetch() {
  if (AdsDetailsURL.empty()) {
    engine::Log::Info("BrenvoAds: no promotion server configured; house ads keep the template's content");
    return;
  }
  StartRoutine(GetAppDetails());
}

// The reply is one line of text: "Puzzle$com.example.puzzle$Play now" sets the heading to "Puzzle"
// and the subtitle to "Play now", and the middle field names the pictures and the store page.
// Further fields are kept but not used.
engine::Routine BrenvoAds::GetAppDetails() {
  auto request = WebRequests::Post(AdsDetailsURL, {{"request", "NewRequest"}});
  co_await engine::WaitFor(request);
  if (!request->ok()) {
    engine::Log::Info(request->errorText());
    co_return;
  }
  std::vector<std::string> fields = SplitOnDollar(request->text());
  if (fields.size() < kDetailFields) {
    // Without an identifier and a subtitle there is nothing to name the pictures after; the
    // ad keeps its template's content rather than showing half an advertisement.
    engine::Log::Info("BrenvoAds: the details reply has " + std::to_string(fields.size()) +
                      " fields, three needed; the ad keeps its template's content");
    co_return;
  }
  // Stored only after the count check, and before the picture routines start, because they read
  // AppDetails[1].
  AppDetails = std::move(fields);
  if (Heading) Heading->text = AppDetails[0];
  if (Subtitle) Subtitle->text = AppDetails[2];
  // The two downloads run side by side, and a failure of one leaves the other alone.
  StartRoutine(GetIcon());
  StartRoutine(GetBanner());
}

engine::Routine BrenvoAds::GetIcon() { return GetPicture("cp/icons/", Icon); }
engine::Routine BrenvoAds::GetBanner() { return GetPicture("brenvo_ads/app_banners/", Banner); }

// The folder is taken by value so that the coroutine owns its copy across the wait. The target is
// a plain pointer kept over the same wait, so the image has to outlive the download. On any
// failure it keeps the sprite it had.
engine::Routine BrenvoAds::GetPicture(std::string folder, engine::Image* target) {
  const std::string url = JoinAddress(server_, folder) + platform::http::escape(AppDetails[1]) + ".png";
  auto request = WebRequests::Get(url);
  co_await engine::WaitFor(request);
  if (!request->ok()) {
    engine::Log::Info(request->errorText());
    co_return;
  }
  std::string error;
  auto sprite = DownloadedSprites::Add(request->text(), platform::http::logLabel(url), &error);
  if (!sprite) {
    engine::Log::Info(platform::http::logLabel(url) + ": " + error);
    co_return;
  }
  if (target) target->sprite = *sprite;
}

engine::Routine BrenvoAds::CountDown() {
  // Runs as the ad controller's routine: the house-ad object may go while it waits.
  const engine::Ref<BrenvoAds> self(this);
  if (engine::Node* panel = node().child(0)) panel->SetShown(true);
  // The text starts at "5 Sec...", as CloseAds leaves it. Four steps of one second and the final
  // wait below make five seconds before the skip button appears.
  static const char* kSteps[] = {"4 Sec...", "3 Sec...", "2 Sec...", "1 Sec..."};
  for (const char* step : kSteps) {
    co_await engine::WaitSeconds(1);
    // Checked after every wait and before any member is touched, since this object's removal does
    // not stop the controller's routine.
    if (!self) co_return;
    if (SkipAdsCountDownText) SkipAdsCountDownText->text = step;
  }
  co_await engine::WaitSeconds(1);
  if (!self) co_return;
  if (SkipCountDown) SkipCountDown->SetShown(false);
  if (SkipButton) SkipButton->SetShown(true);
}

// Dispatches on the name a button passes in; a name not listed here does nothing.
void BrenvoAds::ButtonMethods(const std::string& MethodName) {
  if (MethodName == "PrivacyPolicy") {
    if (PrivacyPolicyPanel) PrivacyPolicyPanel->SetShown(true);
  } else if (MethodName == "ClosePrivacyPolicy") {
    if (PrivacyPolicyPanel) PrivacyPolicyPanel->SetShown(false);
  } else if (MethodName == "CloseAds") {
    // Puts the ad back to its starting state, so the next CountDown begins with the full time and
    // a hidden skip button.
    if (engine::Node* panel = node().child(0)) panel->SetShown(false);
    if (SkipAdsCountDownText) SkipAdsCountDownText->text = "5 Sec...";
    if (SkipCountDown) SkipCountDown->SetShown(true);
    if (SkipButton) SkipButton->SetShown(false);
    if (PrivacyPolicyPanel) PrivacyPolicyPanel->SetShown(false);
  } else if (MethodName == "DownloadNow") {
    if (AppDetails.size() < 2) {
      engine::Log::Info("BrenvoAds: no advertised application yet");
      return;
    }
    // The store page opens first and the click is reported afterwards, so a slow or failing server
    // does not hold up the player.
    platform::Application::OpenAddress(StoreLinks::DetailsPage(storePagePrefix_, AppDetails[1]));
    if (!AdsDetailsURL.empty()) StartRoutine(OnClick());
  }
}

// The reply is not looked at, so a click that fails to reach the server leaves no trace here.
engine::Routine BrenvoAds::OnClick() {
  auto request = WebRequests::Post(AdsDetailsURL, {{"request", "OnClick"}});
  co_await engine::WaitFor(request);
}

}  // namespace game
