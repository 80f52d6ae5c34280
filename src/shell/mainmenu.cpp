/*
 * Runs the menu's buttons, its back key and its two audio switches. A switch exists in three
 * places that must agree: the picture on the toggle, the player's output and the saved key.
 * musicvaluescheck copies the saved key to the other two when the screen begins; after that Toggle
 * starts from the output and writes picture and key. A missing player, ad controller or pop-up
 * manager leaves its own part undone.
 */
#include "shell/mainmenu.h"

#include <algorithm>

#include "ads/AdController.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "engine/input/input.h"
#include "engine/ui/button_focus.h"
#include "platform/prefs/prefs.h"
#include "shell/PopUpManager.h"
#include "shell/screen_actions.h"

namespace game {

namespace {

constexpr size_t kSoundSwitch = 0;
constexpr size_t kMusicSwitch = 1;

// The one place the menu reads the back key (Esc on the desktop, the phone's back button).
bool BackKeyWentDown() { return engine::Input::BackPressed(); }

// Whether anything of the menu screen itself can be pressed: a full-screen ad over it (a house ad
// still counting down to its skip button) leaves only the run-long objects' buttons reachable, and
// Esc then is not the menu's to answer.
bool MenuInFront() {
  engine::Engine& eng = engine::engine();
  const engine::Scene* scene = eng.activeScene();
  if (!scene) return false;
  const auto& roots = scene->roots();
  // A button counts as the menu's only if its topmost parent is a root of the active scene;
  // buttons of objects living outside that scene climb to a root that is not in this list and are
  // passed over.
  for (const engine::ButtonFocus::Candidate& c : eng.system<engine::ButtonFocus>().reachable()) {
    const engine::Node* root = &c.button->node();
    while (root->parent()) root = root->parent();
    if (std::find(roots.begin(), roots.end(), root) != roots.end()) return true;
  }
  return false;
}

// Both pictures are set on every call, so the two do not show together; a missing toggle or child
// is skipped.
void ShowSwitch(engine::Node* toggle, bool on) {
  if (!toggle) return;
  if (engine::Node* onImage = toggle->child(0)) onImage->SetShown(on);
  if (engine::Node* offImage = toggle->child(1)) offImage->SetShown(!on);
}

engine::SoundSource* SoundOutput() {
  SoundManager* player = SoundManager::instance.get();
  return player ? player->output() : nullptr;
}

engine::SoundSource* MusicOutput() {
  MusicManager* player = MusicManager::instance.get();
  return player ? player->output() : nullptr;
}

// Flips one switch from its player's current output state (not from the saved key) and saves.
void Toggle(engine::Node* toggle, engine::SoundSource* output, const char* key) {
  // Without a player nothing changes, neither picture nor key, so the switch does not show a state
  // that was not applied.
  if (!output) {
    engine::Log::Error(std::string("No player for the \"") + key + "\" switch.");
    return;
  }
  const bool nowOn = !output->enabled();
  ShowSwitch(toggle, nowOn);
  output->setEnabled(nowOn);
  // The keys are stored inverted: 1 means off and 0 means on. Pressing the switch of an enabled
  // output gives nowOn false and saves 1.
  platform::SavedKeys::SetInt(key, nowOn ? 0 : 1);
  platform::SavedKeys::Save();
}

}  // namespace

KEL_DEFINE_TYPE(mainmenu)
void mainmenu::Reflect(engine::TypeBuilder<mainmenu>& r) {
  r.KEL_FIELD(settingpanel)
      .KEL_FIELD(buttons)
      .KEL_FIELD(a)
      .KEL_METHOD(playbtn)
      .KEL_METHOD(settingbtn)
      .KEL_METHOD(closebtn)
      .KEL_METHOD(soundbtn)
      .KEL_METHOD(musicbtn)
      .KEL_METHOD(exitbtn)
      .KEL_METHOD(pp)
      .KEL_METHOD(rateus)
      .KEL_METHOD(removeads)
      .KEL_METHOD(musicvaluescheck);
}

// A short button list gives null, which ShowSwitch accepts, so the sound and the key still change
// without a picture.
engine::Node* mainmenu::switchAt(size_t index) const { return index < buttons.size() ? buttons[index] : nullptr; }

void mainmenu::OnBegin() {
  musicvaluescheck();
  SetMusicVolume(1.0f);  // the main game plays it quieter
}

void mainmenu::OnFrame() {
  if (BackKeyWentDown() && MenuInFront()) exitbtn();
}

void mainmenu::musicvaluescheck() {
  // Any value but 1 counts as on, matching what Toggle writes.
  const bool soundOn = platform::SavedKeys::GetInt("sound") != 1;
  ShowSwitch(switchAt(kSoundSwitch), soundOn);
  if (!soundOn) engine::Log::Info("g");
  // The output must follow the key here, because Toggle later decides from the output and not from
  // the key.
  if (engine::SoundSource* out = SoundOutput()) out->setEnabled(soundOn);

  const bool musicOn = platform::SavedKeys::GetInt("music") != 1;
  ShowSwitch(switchAt(kMusicSwitch), musicOn);
  if (engine::SoundSource* out = MusicOutput()) out->setEnabled(musicOn);
}

void mainmenu::playbtn() {
  FadeToBlack("selection", kFadeRate);
  PlayScreenSound("click_2");
}

void mainmenu::settingbtn() {
  if (settingpanel) settingpanel->SetShown(true);
  PlayScreenSound("click_2");
}

void mainmenu::closebtn() {
  if (settingpanel) settingpanel->SetShown(false);
  PlayScreenSound("click_2");
  if (AdController* ads = Ads("ShowInterstitialAds")) ads->ShowInterstitialAds();
}

void mainmenu::soundbtn() { Toggle(switchAt(kSoundSwitch), SoundOutput(), "sound"); }
void mainmenu::musicbtn() { Toggle(switchAt(kMusicSwitch), MusicOutput(), "music"); }

void mainmenu::exitbtn() {
  PlayScreenSound("click_2");
  // The manager is looked up at each press rather than kept; the ad request below follows even
  // when none is found.
  if (PopUpManager* popups = engine::FindComponent<PopUpManager>())
    popups->displayApplicationQuitPopup();
  else
    engine::Log::Error("No pop-up manager loaded: the quit confirmation cannot open.");
  if (AdController* ads = Ads("ShowInterstitialAds")) ads->ShowInterstitialAds();
}

void mainmenu::pp() {
  if (AdController* ads = Ads("PrivacyPolicy")) ads->PrivacyPolicy();
  PlayScreenSound("click_2");
}

void mainmenu::rateus() {
  if (AdController* ads = Ads("RateUs")) ads->RateUs();
  PlayScreenSound("click_2");
}

void mainmenu::removeads() {
  if (AdController* ads = Ads("RemoveAds")) ads->RemoveAds();
  PlayScreenSound("click_2");
}

}  // namespace game
