#pragma once
// The game's modal pop-ups, on one object that lives for the whole run: the shared pop-up (a plain
// alert, the quit confirmation or the rating request) and the privacy-consent panel, the first
// child of this object, which opens one second after every launch until the policy is accepted.
// Its start also places the rating check for this launch.
#include <string>

#include "engine/engine.h"

namespace game {

class PopUpManager : public engine::Component {
  KEL_COMPONENT(PopUpManager, engine::Component)
 public:
  static engine::Ref<PopUpManager> instance;

  static constexpr float kConsentDelay = 1;
  static constexpr const char* kQuitHeading = "Alert";
  static constexpr const char* kQuitMessage = "Are you sure you want to quit this game?";
  static constexpr const char* kRatingHeading = "RATE THIS GAME";
  static constexpr const char* kRatingMessage = "How do you like this game? Help others by rating it on the AppStore";

  // Scene fields, in declaration order.
  engine::Node* popUpCanvas = nullptr;
  engine::Text* popUpHeadingText = nullptr;
  engine::Text* popUpMessageText = nullptr;
  engine::Image* okButton = nullptr;
  engine::Image* appQuitYesButton = nullptr;
  engine::Image* appQuitNoButton = nullptr;
  engine::Image* rateYesButton = nullptr;
  engine::Image* rateLaterButton = nullptr;
  engine::Image* rateNeverButton = nullptr;

  void OnCreate() override;
  void OnBegin() override;
  void OnRemoved() override;

  // The three kinds of the shared pop-up; opening one while another is open replaces it. The
  // rating request waits while the consent panel is open or still to open this launch, and
  // opens once it is closed: one question at a time.
  void DisplayPopUp(const std::string& heading, const std::string& message);
  void displayApplicationQuitPopup();
  void showRatingPopup();
  bool ratingWaiting() const { return ratingWaiting_; }

  // Buttons of the shared pop-up (OKPressed also serves the quit "no" and the rating "later").
  void OKPressed();
  void quitGame();
  void RatingYesPressed();
  void RatingNeverPressed();
  // Consent-panel buttons, each bound with its own name.
  void ButtonMethods(const std::string& methodName);
  void ShowAlert();

  engine::Node* consentPanel() const { return node().child(0); }

 private:
  enum Shown : unsigned { Ok = 1, QuitYes = 2, QuitNo = 4, RateYes = 8, RateLater = 16, RateNever = 32 };
  void open(const std::string& heading, const std::string& message, unsigned shown);
  void hideConsentPanel();

  bool consentDue_ = false;  // scheduled or open, until one of its buttons closes it
  bool ratingWaiting_ = false;
};

}  // namespace game
