/*
 * Runs the cross-promotion as a chain of web requests: LoadPromotion starts GetLocation, which
 * starts UploadCPRequest, which starts GetIcon. Each routine starts the next only when its own
 * reply is usable, and hands its result on through member fields, so a failure anywhere simply
 * ends the chain. CPAvailable is set at the very end and keeps showCp from revealing the button
 * before then. A tap takes a separate path that opens the store page and then reports the click.
 */
#include "ads/CPManager.h"

#include <nlohmann/json.hpp>

#include "ads/AdController.h"
#include "ads/device_state.h"
#include "ads/downloaded_sprites.h"
#include "ads/geolocation_key.h"
#include "ads/web_requests.h"
#include "platform/app/application.h"
#include "platform/http/http.h"

namespace game {
namespace http = platform::http;

engine::Ref<CPManager> CPManager::instance;

namespace {

// The request address's last "/" segment, without the query that holds the access key.
std::string Label(const std::string& uri) {
  const std::string address = http::logLabel(uri);
  const size_t slash = address.find_last_of('/');
  return slash == std::string::npos ? address : address.substr(slash + 1);
}

// A missing, null, boolean or nested member gives an empty string, so an incomplete reply still
// counts as read. A number such as 48.85 comes back as the text "48.85".
std::string Member(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end()) return "";
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number()) return it->dump();  // coordinates often arrive as numbers: keep their text
  return "";
}

}  // namespace

bool ReadCountry(const std::string& body, Country& out, std::string* error) {
  // With exceptions switched off, malformed text yields a discarded value instead of a throw, and
  // the next line tests for it.
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = "the reply is not a JSON object";
    return false;
  }
  // The values are matched to Country by position, and all of them are strings. Reordering the
  // struct or this list would still compile but put values under the wrong names.
  out = Country{Member(j, "businessName"), Member(j, "businessWebsite"),
                Member(j, "city"),         Member(j, "continent"),
                Member(j, "country"),      Member(j, "countryCode"),
                Member(j, "ipName"),       Member(j, "ipType"),
                Member(j, "isp"),          Member(j, "lat"),
                Member(j, "lon"),          Member(j, "org"),
                Member(j, "query"),        Member(j, "region"),
                Member(j, "status")};
  return true;
}

KEL_DEFINE_TYPE(CPManager)
void CPManager::Reflect(engine::TypeBuilder<CPManager>& r) {
  r.KEL_FIELD(Platform);
  r.KEL_METHOD(OnCPIconClick).KEL_METHOD(showCp).KEL_METHOD(HideCp);
}

void CPManager::OnCreate() {
  // A component that OnCreated turns down returns before its addresses are filled in.
  if (!engine::SingleInstance<CPManager>::OnCreated(*this, instance, engine::NewcomerRemoval::AtOnce)) return;
  storePagePrefix_ = StoreLinks::kDetailsPagePrefix;
  if (AdController* ads = AdController::Instance.get()) {
    // An empty server leaves cp_url and PreIcon_url empty, which LoadPromotion and OnCPIconClick
    // read as the feature being off.
    if (!ads->PromotionServer.empty()) {
      cp_url = JoinAddress(ads->PromotionServer, "cp/cp_manager.php");
      PreIcon_url = JoinAddress(ads->PromotionServer, "cp/icons/");
    }
    geolocationUrl_ = ads->GeolocationURL;
    storePagePrefix_ = ads->StorePagePrefix;
  }
}

void CPManager::OnBegin() {
  engine::KeepAcrossScenes(&node());
  LoadPromotion();
}

void CPManager::OnRemoved() { engine::SingleInstance<CPManager>::OnDestroyed(*this, instance); }

void CPManager::LoadPromotion() {
  if (cp_url.empty() || geolocationUrl_.empty()) {
    engine::Log::Info("CPManager: no promotion server or geolocation service configured; no cross-promotion this run");
    return;
  }
  if (!Device::NetworkReachable()) return;
  StartRoutine(GetLocation(WithGeolocationKey(geolocationUrl_, GeolocationKey())));
}

engine::Routine CPManager::GetLocation(std::string uri) {
  // The label must be taken before `uri` is cleared, since the error lines after the wait still
  // use it.
  const std::string label = Label(uri);
  auto request = WebRequests::Get(uri);
  uri.clear();  // holds the key; nothing below needs it
  co_await engine::WaitFor(request);
  const http::Response& response = request->response();
  // Tested ahead of ok() only to word the log line differently; both branches end the chain.
  if (response.result == http::Response::Result::ProtocolError) {
    engine::Log::Error(label + ": HTTP Error: " + request->errorText());
    co_return;
  }
  if (!response.ok()) {
    engine::Log::Error(label + ": Error: " + request->errorText());
    co_return;
  }
  Country country;
  std::string error;
  if (!ReadCountry(response.body, country, &error)) {
    engine::Log::Error(label + ": Error: " + error);
    co_return;
  }
  // `response` refers into the request and must not be used past this point; `country` already
  // holds its own copies.
  request.reset();
  user_continent = country.continent;
  user_country = country.country;
  user_city = country.city;
  user_lon = country.lon;
  user_lat = country.lat;
  // Started after the user_ fields are set, because UploadCPRequest reads them to build its form.
  StartRoutine(UploadCPRequest());
}

engine::Routine CPManager::UploadCPRequest() {
  // The "region" field carries the continent, not the region member of the geolocation reply.
  auto request = WebRequests::Post(cp_url, {{"request", "NewRequest"},
                                            {"identifier", platform::Application::identifier()},
                                            {"city", user_city},
                                            {"country", user_country},
                                            {"region", user_continent},
                                            {"platform", Platform == CPPlatform::iOS ? "iOS" : "Android"},
                                            {"Lon", user_lon},
                                            {"Lat", user_lat}});
  co_await engine::WaitFor(request);
  if (!request->ok()) {
    engine::Log::Info(request->errorText());
    co_return;
  }
  // A plain "No" means there is nothing to promote: CPAvailable stays false and the icon is never
  // requested.
  if (request->text() == "No") co_return;
  // Taken whole, a trailing line break included; it is escaped wherever it enters an address.
  SelectedIdentifier = request->text();
  StartRoutine(GetIcon());
}

engine::Routine CPManager::GetIcon() {
  const std::string url = PreIcon_url + http::escape(SelectedIdentifier) + ".png";
  auto request = WebRequests::Get(url);
  co_await engine::WaitFor(request);
  if (!request->ok()) {
    engine::Log::Info(request->errorText());
    co_return;
  }
  std::string error;
  // The log label serves as the picture's origin, so fetching the same icon again replaces its
  // stored entry instead of adding another.
  auto sprite = DownloadedSprites::Add(request->text(), http::logLabel(url), &error);
  if (!sprite) {
    engine::Log::Info(http::logLabel(url) + ": " + error);
    co_return;
  }
  engine::Node* button = node().child(0);
  engine::Node* holder = button ? button->child(0) : nullptr;
  if (auto* image = holder ? holder->Get<engine::Image>() : nullptr) image->sprite = *sprite;
  CPAvailable = true;
}

void CPManager::showCp() {
  if (!CPAvailable) return;
  if (engine::Node* button = node().child(0)) button->SetShown(true);
}

void CPManager::HideCp() {
  if (engine::Node* button = node().child(0)) button->SetShown(false);
}

void CPManager::OnCPIconClick() {
  // The page opens first, so the player does not wait for the click report, which is skipped when
  // offline or without a server.
  platform::Application::OpenAddress(StoreLinks::DetailsPage(storePagePrefix_, SelectedIdentifier));
  if (Device::NetworkReachable() && !cp_url.empty()) StartRoutine(UpdateClick());
}

engine::Routine CPManager::UpdateClick() {
  auto request =
      WebRequests::Post(cp_url, {{"request", "ClickUpdate"}, {"identifier", platform::Application::identifier()}});
  co_await engine::WaitFor(request);
  if (request->ok())
    engine::Log::Info("Done");
  else
    engine::Log::Info(request->errorText());
}

}  // namespace game
