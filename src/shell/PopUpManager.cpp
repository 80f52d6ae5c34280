/*
 * Drives one shared pop-up canvas and the consent panel, and keeps the rating request from
 * overlapping the consent question. OnBegin schedules the panel when the policy is not accepted
 * and then spawns the rating check, which may call showRatingPopup. A request that comes too early
 * is remembered in ratingWaiting_ and opened by hideConsentPanel.
 */
#include "shell/PopUpManager.h"

#include "ads/AdController.h"
#include "platform/app/application.h"
#include "platform/prefs/prefs.h"
#include "shell/screen_actions.h"

namespace game {

using platform::SavedKeys::GetInt;
using platform::SavedKeys::Save;
using platform::SavedKeys::SetInt;

engine::Ref<PopUpManager> PopUpManager::instance;

KEL_DEFINE_TYPE(PopUpManager)
void PopUpManager::Reflect(engine::TypeBuilder<PopUpManager>& r) {
  r.KEL_FIELD(popUpCanvas)
      .KEL_FIELD(popUpHeadingText)
      .KEL_FIELD(popUpMessageText)
      .KEL_FIELD(okButton)
      .KEL_FIELD(appQuitYesButton)
      .KEL_FIELD(appQuitNoButton)
      .KEL_FIELD(rateYesButton)
      .KEL_FIELD(rateLaterButton)
      .KEL_FIELD(rateNeverButton)
      .KEL_METHOD(displayApplicationQuitPopup)
      .KEL_METHOD(showRatingPopup)
      .KEL_METHOD(OKPressed)
      .KEL_METHOD(quitGame)
      .KEL_METHOD(RatingYesPressed)
      .KEL_METHOD(RatingNeverPressed)
      .KEL_METHOD(ButtonMethods);
}

void PopUpManager::OnCreate() { engine::SingleInstance<PopUpManager>::OnCreated(*this, instance); }
void PopUpManager::OnRemoved() { engine::SingleInstance<PopUpManager>::OnDestroyed(*this, instance); }

void PopUpManager::OnBegin() {
  SetInt("userEnter", 0);
  Save();
  // Any stored non-zero value counts as accepted.
  if (GetInt("PolicyAccepted") == 0) {
    SetInt("userEnter", 1);
    Save();
    // Set before the delay starts and before the rating check is spawned, so a rating request
    // arriving before the panel is visible already waits.
    consentDue_ = true;
    Schedule(&PopUpManager::ShowAlert, kConsentDelay);
  }
  // One rating check per launch, in the scene this manager first starts in.
  engine::engine().Spawn("RatingManager");
}

void PopUpManager::ShowAlert() {
  if (engine::Node* panel = consentPanel()) panel->SetShown(true);
}

void PopUpManager::hideConsentPanel() {
  if (engine::Node* panel = consentPanel()) panel->SetShown(false);
  // The panel must be hidden and this flag cleared before showRatingPopup is called, or the
  // request would only be put back to waiting.
  consentDue_ = false;
  if (ratingWaiting_) {
    ratingWaiting_ = false;
    showRatingPopup();
  }
}

// Each button has its own bit in shown, and buttons whose bit is missing are hidden, which clears
// away the previous pop-up. For the quit question the mask is 2 | 4 = 6, so okButton (1) and the
// rating buttons (8, 16, 32) disappear.
void PopUpManager::open(const std::string& heading, const std::string& message, unsigned shown) {
  const std::pair<engine::Image*, unsigned> all[] = {
      {okButton, Ok},           {appQuitYesButton, QuitYes},  {appQuitNoButton, QuitNo},
      {rateYesButton, RateYes}, {rateLaterButton, RateLater}, {rateNeverButton, RateNever}};
  for (auto [button, bit] : all)
    if (button) button->node().SetShown((shown & bit) != 0);
  if (popUpHeadingText) popUpHeadingText->text = heading;
  if (popUpMessageText) popUpMessageText->text = message;
  if (popUpCanvas) popUpCanvas->SetShown(true);
}

void PopUpManager::DisplayPopUp(const std::string& heading, const std::string& message) { open(heading, message, Ok); }
void PopUpManager::displayApplicationQuitPopup() { open(kQuitHeading, kQuitMessage, QuitYes | QuitNo); }
void PopUpManager::showRatingPopup() {
  const engine::Node* panel = consentPanel();
  // The flag covers the wait before the panel opens; the second test covers a panel shown without
  // being scheduled.
  if (consentDue_ || (panel && panel->shownSelf())) {
    ratingWaiting_ = true;
    return;
  }
  open(kRatingHeading, kRatingMessage, RateYes | RateLater | RateNever);
}

void PopUpManager::OKPressed() {
  if (popUpCanvas) popUpCanvas->SetShown(false);
}

void PopUpManager::quitGame() { platform::Application::Quit(); }

void PopUpManager::RatingYesPressed() {
  // No "NeverRate" here: the request may come back on a later launch.
  if (AdController* ads = Ads("RateUs")) ads->RateUs();
  OKPressed();
}

void PopUpManager::RatingNeverPressed() {
  // RatingManager stops at once when this is non-zero, so later launches do not ask again.
  SetInt("NeverRate", 1);
  Save();
  OKPressed();
}

// Only AcceptPolicy stores the acceptance; closing the panel or opening the policy text leaves it
// unset, so the panel returns on the next launch. Other names do nothing.
void PopUpManager::ButtonMethods(const std::string& methodName) {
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
