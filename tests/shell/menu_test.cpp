/*
 * Runs the menu scene through its buttons and checks what the player would notice: which images
 * show, which sounds play, what is stored and which scene or page opens next. The tests launch the
 * game through the shared fixture, tap objects by their path, then read state back. Stored values
 * outlive a relaunch within a test, which is how settings that last are told apart from those that
 * do not. The sound list is emptied by reading it, so tests drain it before the taps they want to
 * judge.
 */
#include "platform/app/application.h"
#include "shell_fixture.h"

namespace shell_testing {
namespace {

class Menu : public ShellFixture {
 protected:
  static constexpr const char* kPanel = "Canvas/SettingsPanel";
  struct Switch {
    const char* key;
    std::string path;
    // A getter rather than a stored pointer, so the player is asked for anew at each check.
    engine::SoundSource* (Menu::*output)() const;
  };
  Switch soundSwitch() const { return {"sound", std::string(kPanel) + "/Card/SoundRow/Sound", &Menu::soundOutputOf}; }
  Switch musicSwitch() const { return {"music", std::string(kPanel) + "/Card/MusicRow/Music", &Menu::musicOutputOf}; }
  engine::SoundSource* soundOutputOf() const { return soundOutput(); }
  engine::SoundSource* musicOutputOf() const { return musicOutput(); }

  // What the player sees and hears of one switch: both images agree with the output.
  void expectSwitch(const Switch& s, bool on) {
    SCOPED_TRACE(s.key);
    EXPECT_EQ(active(s.path + "/On"), on);
    EXPECT_EQ(active(s.path + "/Off"), !on);
    // The images could agree with each other and still be wrong, so the player itself is checked
    // too.
    EXPECT_EQ((this->*s.output)()->enabled(), on);
  }
  // Reading the sounds here throws away the click of opening the panel, so a later check hears
  // only what follows.
  void openSettings() {
    tap("Canvas/Settings");
    sounds();
  }
};

TEST_F(Menu, AFreshLaunchShowsBothSwitchesOnWhateverThePreviousRunChose) {
  // The keys are inverted: 1 means off and 0 means on. Both are stored as off before the launch,
  // yet both switches must come up on.
  SetInt("sound", 1);
  SetInt("music", 1);
  launchToMenu();
  EXPECT_FALSE(active(kPanel));
  openSettings();
  expectSwitch(soundSwitch(), true);
  expectSwitch(musicSwitch(), true);
}

TEST_F(Menu, EachSwitchFlipsItsPlayerAndItsKeyWithoutAClick) {
  launchToMenu();
  openSettings();
  // The first tap turns the player off and stores 1, the second turns it on and stores 0. Neither
  // may leave a sound in the list.
  for (const Switch& s : {soundSwitch(), musicSwitch()}) {
    SCOPED_TRACE(s.key);
    tap(s.path);
    expectSwitch(s, false);
    EXPECT_EQ(GetInt(s.key), 1);
    tap(s.path);
    expectSwitch(s, true);
    EXPECT_EQ(GetInt(s.key), 0);
    EXPECT_TRUE(sounds().empty());
  }
}

TEST_F(Menu, ATogglesDecidesFromThePlayerNotFromTheKey) {
  launchToMenu();
  openSettings();
  // Trace: the player is off while the key still says on. Deciding from the player, the tap turns
  // it on and leaves 0. Deciding from the key, it would turn it off and store 1.
  musicOutput()->setEnabled(false);  // out of step with "music" = 0
  tap(musicSwitch().path);
  expectSwitch(musicSwitch(), true);
  EXPECT_EQ(GetInt("music"), 0);
}

TEST_F(Menu, SwitchesHoldAcrossScenesButNotAcrossLaunches) {
  launchToMenu();
  openSettings();
  tap(soundSwitch().path);
  tap(musicSwitch().path);
  tap("Canvas/SettingsPanel/Card/Close");
  tap("Canvas/Play");
  arriveAt("selection");
  tap("Canvas/Back");
  arriveAt("menu");
  openSettings();
  expectSwitch(soundSwitch(), false);
  expectSwitch(musicSwitch(), false);
  EXPECT_EQ(log.count("g"), 1) << "the menu noted the sound switch was off when it reopened";

  // Both keys still hold 1 from the taps above, so the switches coming back on shows that a launch
  // disregards them.
  relaunch();
  arriveAt("menu");
  openSettings();
  expectSwitch(soundSwitch(), true);
  expectSwitch(musicSwitch(), true);
}

TEST_F(Menu, SettingsPanelOpensAndClosesWithAClick) {
  launchToMenu();
  // Drops whatever the launch played, so the two clicks below are those of opening and closing.
  sounds();
  tap("Canvas/Settings");
  EXPECT_TRUE(active(kPanel));
  tap("Canvas/SettingsPanel/Card/Close");
  EXPECT_FALSE(active(kPanel));
  EXPECT_EQ(sounds(), (std::vector<std::string>{"click_2", "click_2"}));
}

TEST_F(Menu, PlayFadesToTheLevelSelection) {
  launchToMenu();
  sounds();
  tap("Canvas/Play");
  EXPECT_EQ(fadeTarget(), "selection");
  EXPECT_NEAR(fadeRate(), 2.0f, 1e-3);
  EXPECT_EQ(sounds(), std::vector<std::string>{"click_2"});
  arriveAt("selection");
}

TEST_F(Menu, MenuRestoresTheMusicVolume) {
  launch();
  // Lowered after the launch but before the menu scene arrives, so only the change to the menu can
  // bring it back to full.
  musicOutput()->setVolume(0.2f);
  arriveAt("menu");
  EXPECT_FLOAT_EQ(musicOutput()->volume, 1.0f);
}

TEST_F(Menu, RemoveAdsTurnsAdsOffForGood) {
  launchToMenu();
  // Set by hand so that this flag cannot be why ads are off; after the relaunch it is set again,
  // leaving the stored key to decide.
  game::AdController::Instance->allowAds = true;
  ASSERT_TRUE(game::AdController::Instance->AdsEnabled());
  tap("Canvas/RemoveAds");
  EXPECT_EQ(GetInt("RemoveAds"), 1);
  EXPECT_FALSE(game::AdController::Instance->AdsEnabled());
  relaunch();
  game::AdController::Instance->allowAds = true;
  EXPECT_FALSE(game::AdController::Instance->AdsEnabled());
}

TEST_F(Menu, LinksOpenThePrivacyPageAndTheStorePage) {
  launchToMenu();
  sounds();
  // Held by reference, so addresses opened by the later taps show up in it.
  const auto& opened = platform::Application::openedAddresses();
  tap("Canvas/Privacy");
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), *game::StoreLinks::PrivacyPolicyPage(game::AdController::Instance->storeName));
  tap("Canvas/RateUs");
  EXPECT_EQ(opened.back(), "market://details?id=" + platform::Application::identifier());
  EXPECT_EQ(sounds(), (std::vector<std::string>{"click_2", "click_2"}));
}

TEST_F(Menu, ExitAndTheBackKeyOpenTheQuitConfirmationAndTheBackKeyAnswersItNo) {
  SetInt("PolicyAccepted", 1);  // no privacy question over the menu
  launchToMenu();
  const std::vector<std::string> quitButtons{"QuitYesButton", "QuitNoButton"};
  tap("Canvas/Exit");
  ASSERT_TRUE(active(kPopUp));
  EXPECT_EQ(popUpHeading(), "Alert");
  EXPECT_EQ(popUpMessage(), "Are you sure you want to quit this game?");
  EXPECT_EQ(popUpButtons(), quitButtons);

  // While it is open the back key closes it, as Esc closes the top-most panel anywhere, and the
  // menu does not hear that press: the question is not asked again over itself.
  pressBack();
  EXPECT_FALSE(active(kPopUp));
  EXPECT_FALSE(platform::Application::quitRequested());
  // Clears the clicks made so far; the single click expected below belongs to the second press,
  // which asks the question again.
  sounds();
  pressBack();
  EXPECT_TRUE(active(kPopUp));
  EXPECT_EQ(popUpMessage(), "Are you sure you want to quit this game?");
  EXPECT_EQ(popUpButtons(), quitButtons);
  EXPECT_EQ(sounds(), std::vector<std::string>{"click_2"});
}

}  // namespace
}  // namespace shell_testing
