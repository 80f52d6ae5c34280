#include "shell/PopUpManager.h"

#include "ads/AdController.h"
#include "platform/app/application.h"
#include "platform/prefs/prefs.h"
#include "shell/screen_actions.h"

namespace game {

using platform::PlayerPrefs::GetInt;
using platform::PlayerPrefs::Save;
using platform::PlayerPrefs::SetInt;

engine::Ref<PopUpManager> PopUpManager::instance;

KEL_DEFINE_TYPE(PopUpManager)
void PopUpManager::Reflect(engine::TypeBuilder<PopUpManager>& r) {
  r.field("popUpCanvas", &PopUpManager::popUpCanvas)
      .field("popUpHeadingText", &PopUpManager::popUpHeadingText)
      .field("popUpMessageText", &PopUpManager::popUpMessageText)
      .field("okButton", &PopUpManager::okButton)
      .field("appQuitYesButton", &PopUpManager::appQuitYesButton)
      .field("appQuitNoButton", &PopUpManager::appQuitNoButton)
      .field("rateYesButton", &PopUpManager::rateYesButton)
      .field("rateLaterButton", &PopUpManager::rateLaterButton)
      .field("rateNeverButton", &PopUpManager::rateNeverButton)
      .method("displayApplicationQuitPopup", &PopUpManager::displayApplicationQuitPopup)
      .method("showRatingPopup", &PopUpManager::showRatingPopup)
      .method("OKPressed", &PopUpManager::OKPressed)
      .method("quitGame", &PopUpManager::quitGame)
      .method("RatingYesPressed", &PopUpManager::RatingYesPressed)
      .method("RatingNeverPressed", &PopUpManager::RatingNeverPressed)
      .method("ButtonMethods", &PopUpManager::ButtonMethods)
      .method("ShowAlert", &PopUpManager::ShowAlert);
}

void PopUpManager::Awake() { engine::SingleInstance<PopUpManager>::OnCreated(*this, instance); }
void PopUpManager::OnDestroy() { engine::SingleInstance<PopUpManager>::OnDestroyed(*this, instance); }

void PopUpManager::Start() {
  SetInt("userEnter", 0);
  Save();
  // Any stored non-zero value counts as accepted.
  if (GetInt("PolicyAccepted") == 0) {
    SetInt("userEnter", 1);
    Save();
    Invoke("ShowAlert", kConsentDelay);
  }
  // One rating check per launch, in the scene this manager first starts in.
  engine::engine().Instantiate("RatingManager");
}

void PopUpManager::ShowAlert() {
  if (engine::GameObject* panel = consentPanel()) panel->SetActive(true);
}

void PopUpManager::hideConsentPanel() {
  if (engine::GameObject* panel = consentPanel()) panel->SetActive(false);
}

void PopUpManager::open(const std::string& heading, const std::string& message, unsigned shown) {
  const std::pair<engine::Image*, unsigned> all[] = {{okButton, Ok},           {appQuitYesButton, QuitYes},
                                                     {appQuitNoButton, QuitNo}, {rateYesButton, RateYes},
                                                     {rateLaterButton, RateLater}, {rateNeverButton, RateNever}};
  for (auto [button, bit] : all)
    if (button) button->gameObject().SetActive((shown & bit) != 0);
  if (popUpHeadingText) popUpHeadingText->text = heading;
  if (popUpMessageText) popUpMessageText->text = message;
  if (popUpCanvas) popUpCanvas->SetActive(true);
}

void PopUpManager::DisplayPopUp(const std::string& heading, const std::string& message) { open(heading, message, Ok); }
void PopUpManager::displayApplicationQuitPopup() { open(kQuitHeading, kQuitMessage, QuitYes | QuitNo); }
void PopUpManager::showRatingPopup() { open(kRatingHeading, kRatingMessage, RateYes | RateLater | RateNever); }

void PopUpManager::OKPressed() {
  if (popUpCanvas) popUpCanvas->SetActive(false);
}

void PopUpManager::quitGame() { platform::Application::Quit(); }

void PopUpManager::RatingYesPressed() {
  // No "NeverRate" here: the request may come back on a later launch.
  if (AdController* ads = Ads("RateUs")) ads->RateUs();
  OKPressed();
}

void PopUpManager::RatingNeverPressed() {
  SetInt("NeverRate", 1);
  Save();
  OKPressed();
}

void PopUpManager::ButtonMethods(std::string methodName) {
  if (methodName == "AcceptPolicy") {
    SetInt("PolicyAccepted", 1);
    Save();
    hideConsentPanel();
  } else if (methodName == "ClosePolicyPanel") {
    hideConsentPanel();
  } else if (methodName == "ShowPrivacyPolicy") {
    if (AdController* ads = Ads("PrivacyPolicy")) ads->PrivacyPolicy();
    hideConsentPanel();
  }
}

}  // namespace game
