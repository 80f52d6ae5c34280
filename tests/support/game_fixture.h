#pragma once
// A headless game for tests: a fresh engine, every component type registered, an in-memory
// store, the build's scene list, and helpers that act as a player would (tap a button) or read
// what a player sees (labels, active objects, sounds).
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/component_types.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button_focus.h"
#include "platform/kvstore/kvstore.h"
#include "platform/prefs/prefs.h"

namespace testing_support {

inline void RegisterEverything() { app::RegisterComponentTypes(); }

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    engine::SetLogEcho(false);
    RegisterEverything();
    platform::SavedKeys::UseStore(platform::MakeMemoryStore());
    engine::Random::InitState(7);
    std::string error;
    if (!eng.LoadBuildList(engine::Resources::AssetRoot() / "scenes" / "build.json", &error)) ADD_FAILURE() << error;
    if (auto* rec = engine::HeadlessAudioRecorder()) rec->takePlays();
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
  // A key pressed and let go, a frame each, as a player's tap of it.
  void pressKey(engine::KeyName k) {
    auto& input = eng.system<engine::InputSystem>();
    input.queueKey(k, true);
    frames(1);
    input.queueKey(k, false);
    frames(1);
  }
  // The path of the button the keys would press, or "" when none.
  std::string focusedPath() {
    const engine::Button* b = eng.system<engine::ButtonFocus>().focused();
    return b ? b->node().path() : "";
  }
  // Runs frames until `done` holds or `limit` seconds pass; returns whether it held.
  template <class F>
  bool runUntil(F done, double limit) {
    for (int i = 0; i < static_cast<int>(std::lround(limit * 60.0)); ++i) {
      if (done()) return true;
      eng.Frame(kFrame);
    }
    return done();
  }

  bool load(const std::string& scene) { return eng.LoadScene(scene); }
  // The run-long players and services the launch scene would have created.
  void placePersistentServices() {
    if (eng.FindPath("SoundManager")) return;
    ASSERT_TRUE(eng.LoadSceneText(R"({"objects": [
        {"name": "UserData", "components": [{"type": "userdata"}]},
        {"name": "MusicManager", "components": [{"type": "SoundSource", "loop": true}, {"type": "MusicManager"}]},
        {"name": "SoundManager", "components": [{"type": "SoundSource"}, {"type": "SoundManager"}]},
        {"name": "AdController", "components": [{"type": "AdController"}]}]})",
                                  "services.json", "services"));
    frames(1);
  }
  // Level N of the main game, straight after its scene started (instruction panel up).
  void startLevel(int n) {
    placePersistentServices();
    platform::SavedKeys::SetInt("selected", n);
    ASSERT_TRUE(load("main game"));
    ASSERT_EQ(sceneName(), "main game");
    frames(1);
  }
  std::string sceneName() const { return eng.activeScene() ? eng.activeScene()->name() : ""; }
  engine::Node* find(const std::string& path) const { return eng.FindPath(path); }
  engine::Node* must(const std::string& path) const {
    engine::Node* o = eng.FindPath(path);
    EXPECT_NE(o, nullptr) << "no object " << path;
    return o;
  }
  bool active(const std::string& path) const {
    engine::Node* o = find(path);
    return o && o->shownInTree();
  }
  std::string text(const std::string& path) const {
    engine::Node* o = must(path);
    auto* t = o ? o->Get<engine::Text>() : nullptr;
    return t ? t->text : "<no label>";
  }
  // Clicks the button as a finger would; fails the test when it is inactive or not interactable.
  void tap(const std::string& path) {
    engine::Node* o = must(path);
    if (!o) return;
    auto* b = o->Get<engine::Button>();
    ASSERT_NE(b, nullptr) << path << " is not a button";
    ASSERT_TRUE(o->shownInTree()) << path << " is not active";
    ASSERT_TRUE(b->interactable) << path << " is not interactable";
    b->Click();
  }
  // Sound names played since the last call ("SFX/" stripped).
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& p : engine::HeadlessAudioRecorder()->takePlays())
      out.push_back(p.clip.rfind("SFX/", 0) == 0 ? p.clip.substr(4) : p.clip);
    return out;
  }

  engine::Engine eng;
  engine::LogCapture log;
};

}  // namespace testing_support
