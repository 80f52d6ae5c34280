/*
 * Checks the pop-up manager: the consent panel that opens shortly after a launch, and the general
 * pop-up with its rating, message and quit forms. Tests reach the menu, let time pass or call the
 * manager directly, then tap buttons and look at the panels, the stored keys and the opened
 * addresses. The manager outlives scene changes, so an open pop-up does too. Tests about the
 * general pop-up mostly store an accepted policy first, to keep the consent panel out of the way.
 */
#include "platform/app/application.h"
#include "shell_fixture.h"

namespace shell_testing {
namespace {

class PopUps : public ShellFixture {
 protected:
  // Runs until the menu has just started: the moment a launch's pop-up manager starts.
  void untilMenuStarts() {
    // A failed ASSERT leaves this helper only, not the calling test, which then runs on with the
    // failure recorded.
    ASSERT_TRUE(runUntil([&] { return sceneName() == "menu"; }, 6));
    frames(1);
  }
  void consentButton(const std::string& name) { tap(std::string(kConsent) + "/Card/" + name); }
};

TEST_F(PopUps, TheConsentPanelOpensOneSecondAfterEveryLaunchUntilAccepted) {
  launch();
  untilMenuStarts();
  EXPECT_FALSE(active(kConsent));
  // This key is 1 on a launch that still has to ask for consent and 0 once the policy has been
  // accepted.
  EXPECT_EQ(GetInt("userEnter"), 1);
  // The two waits bracket the one second delay: still closed at about 0.95 s, open at about 1.05
  // s.
  seconds(0.95);
  EXPECT_FALSE(active(kConsent));
  seconds(0.1);
  EXPECT_TRUE(active(kConsent));

  consentButton("Close");  // closing is not accepting: it comes back next launch
  EXPECT_FALSE(active(kConsent));
  EXPECT_FALSE(HasKey("PolicyAccepted"));
  relaunch();
  untilMenuStarts();
  seconds(1.05);
  EXPECT_TRUE(active(kConsent));

  consentButton("Accept");
  EXPECT_FALSE(active(kConsent));
  EXPECT_EQ(GetInt("PolicyAccepted"), 1);
  relaunch();
  untilMenuStarts();
  EXPECT_EQ(GetInt("userEnter"), 0);
  // Well past the one second delay, so a panel that was merely late would be caught.
  seconds(3);
  EXPECT_FALSE(active(kConsent));
}

TEST_F(PopUps, AnyStoredNonZeroConsentCountsAsAccepted) {
  // 7 rather than 1, so a check for exactly 1 would fail here.
  SetInt("PolicyAccepted", 7);
  launch();
  untilMenuStarts();
  seconds(2);
  EXPECT_FALSE(active(kConsent));
}

TEST_F(PopUps, ConsentButtonsActByTheirBoundName) {
  launch();
  untilMenuStarts();
  seconds(1.05);
  game::PopUpManager* manager = popups();
  // Names the manager does not know must neither close the panel nor store an acceptance.
  for (const char* unknown : {"", "acceptpolicy", "OKPressed"}) {
    manager->ButtonMethods(unknown);
    EXPECT_TRUE(active(kConsent)) << '"' << unknown << "\" does nothing";
  }
  EXPECT_FALSE(HasKey("PolicyAccepted"));

  const size_t before = platform::Application::openedAddresses().size();
  // Reading the policy closes the panel and opens one page, but does not count as accepting it.
  consentButton("ReadPolicy");
  EXPECT_FALSE(active(kConsent));
  EXPECT_EQ(platform::Application::openedAddresses().size(), before + 1);
  EXPECT_FALSE(HasKey("PolicyAccepted"));
}

TEST_F(PopUps, EachKindShowsItsOwnButtonsAndReplacesTheLast) {
  SetInt("PolicyAccepted", 1);  // the rating request would wait behind the consent panel
  launchToMenu();
  game::PopUpManager* manager = popups();
  manager->showRatingPopup();
  EXPECT_EQ(popUpHeading(), "RATE THIS GAME");
  EXPECT_EQ(popUpMessage(), "How do you like this game? Help others by rating it on the AppStore");
  EXPECT_EQ(popUpButtons(), (std::vector<std::string>{"RateYesButton", "RateLaterButton", "RateNeverButton"}));

  // Called while the rating request is still open: heading, message and buttons must all change,
  // with no rating button left behind.
  manager->DisplayPopUp("Saved", "Your progress is safe.");
  EXPECT_EQ(popUpHeading(), "Saved");
  EXPECT_EQ(popUpMessage(), "Your progress is safe.");
  EXPECT_EQ(popUpButtons(), std::vector<std::string>{"OkButton"});
  tap(std::string(kPopUp) + "/Card/OkButton");
  EXPECT_FALSE(active(kPopUp));
}

TEST_F(PopUps, RatingButtons) {
  SetInt("PolicyAccepted", 1);
  launchToMenu();
  const std::string card = std::string(kPopUp) + "/Card/";

  popups()->showRatingPopup();
  tap(card + "RateLaterButton");
  EXPECT_FALSE(active(kPopUp));
  EXPECT_FALSE(HasKey("NeverRate"));

  popups()->showRatingPopup();
  // Addresses may have been opened before, so the test counts from here instead of expecting an
  // exact total.
  const size_t before = platform::Application::openedAddresses().size();
  tap(card + "RateYesButton");
  EXPECT_FALSE(active(kPopUp));
  EXPECT_EQ(platform::Application::openedAddresses().size(), before + 1);
  EXPECT_FALSE(HasKey("NeverRate")) << "rating now may be asked again on a later launch";

  popups()->showRatingPopup();
  tap(card + "RateNeverButton");
  EXPECT_FALSE(active(kPopUp));
  // Of the three answers, only this one stores the key.
  EXPECT_EQ(GetInt("NeverRate"), 1);
}

TEST_F(PopUps, TheOpenPopUpAndTheFirstManagerSurviveEveryReturnToTheMenu) {
  launchToMenu();
  game::PopUpManager* first = popups();
  tap("Canvas/Exit");
  // The pop-up is left open on purpose while the scenes change beneath it.
  tap("Canvas/Play");
  arriveAt("selection");
  EXPECT_TRUE(active(kPopUp)) << "the pop-up belongs to the persistent manager";
  tap("Canvas/Back");
  arriveAt("menu");
  // Coming back to the menu must neither add a second manager nor replace the first, which still
  // holds the open question.
  EXPECT_EQ(eng.FindComponents<game::PopUpManager>().size(), 1u);
  EXPECT_EQ(popups(), first);
  EXPECT_TRUE(active(kPopUp));
  EXPECT_EQ(popUpHeading(), "Alert");
}

TEST_F(PopUps, QuitYesEndsTheRun) {
  launchToMenu();
  tap("Canvas/Exit");
  tap(std::string(kPopUp) + "/Card/QuitYesButton");
  EXPECT_TRUE(platform::Application::quitRequested());
}

}  // namespace
}  // namespace shell_testing
