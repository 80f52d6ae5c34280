#pragma once
// The front end as a player meets it: launched from the real launch scene, moving between the
// real scene files through the real fades.
#include <string>
#include <vector>

#include "ads/AdController.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "engine/input/input.h"
#include "platform/app/local_time.h"
#include "platform/fader/fader.h"
#include "shell/PopUpManager.h"
#include "support/game_fixture.h"

namespace shell_testing {

using platform::SavedKeys::GetFloat;
using platform::SavedKeys::GetInt;
using platform::SavedKeys::GetString;
using platform::SavedKeys::HasKey;
using platform::SavedKeys::SetFloat;
using platform::SavedKeys::SetInt;
using platform::SavedKeys::SetString;

class ShellFixture : public testing_support::GameFixture {
 protected:
  ~ShellFixture() override { platform::SetLocalClock({}); }

  // The launch scene, started: the persistent players, the store seeded, the launch timer running.
  void launch() {
    ASSERT_TRUE(load("launch"));
    frames(1);
  }
  // A new run of the game on the same saved keys: nothing but the store outlives it.
  void relaunch() {
    const std::vector<engine::Node*> survivors = eng.persistentScene().roots();
    for (engine::Node* o : survivors) eng.DestroyAtOnce(o);
    launch();
  }
  // Runs until `scene` is active and its fade has cleared.
  void arriveAt(const std::string& scene, double limit = 10) {
    ASSERT_TRUE(runUntil([&] { return sceneName() == scene && !platform::Fader::Fading(); }, limit))
        << "stuck in " << sceneName();
  }
  void launchToMenu() {
    launch();
    arriveAt("menu");
  }
  // Loads a screen at once, as a tool would, and lets it start.
  void open(const std::string& scene) {
    ASSERT_TRUE(load(scene));
    frames(1);
  }

  // The rate of the fade that just began, read from its first frame's step.
  float fadeRate() {
    frames(1);
    platform::Fader* f = platform::Fader::Current();
    return f ? f->alpha() * 60.0f / platform::Fader::kCoverTarget : 0.0f;
  }
  std::string fadeTarget() const {
    platform::Fader* f = platform::Fader::Current();
    return f ? f->scene() : "";
  }

  void pressBack() { pressKey(engine::Key::Escape); }

  // Fixes the wall clock at `now` for the rest of the test.
  static void clockAt(const platform::LocalDateTime& now) {
    platform::SetLocalClock([now] { return now; });
  }

  game::PopUpManager* popups() const { return game::PopUpManager::instance.get(); }
  engine::SoundSource* soundOutput() const { return game::SoundManager::instance->output(); }
  engine::SoundSource* musicOutput() const { return game::MusicManager::instance->output(); }

  static constexpr const char* kPopUp = "PopUpManager/PopUp";
  static constexpr const char* kConsent = "PopUpManager/ConsentPanel";
  // The buttons of the shared pop-up that are showing, in layout order.
  std::vector<std::string> popUpButtons() const {
    std::vector<std::string> shown;
    for (const char* b :
         {"OkButton", "QuitYesButton", "QuitNoButton", "RateYesButton", "RateLaterButton", "RateNeverButton"})
      if (active(std::string(kPopUp) + "/Card/" + b)) shown.push_back(b);
    return shown;
  }
  std::string popUpHeading() const { return text(std::string(kPopUp) + "/Card/Heading"); }
  std::string popUpMessage() const { return text(std::string(kPopUp) + "/Card/Message"); }
};

}  // namespace shell_testing
