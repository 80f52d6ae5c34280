#pragma once
// A headless engine stepping 1/60-s frames, with scene text built from JSON and the log captured.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/engine_types.h"

namespace animation_test {

using engine::json;

inline constexpr float kFrame = 1.0f / 60.0f;

class AnimationFixture : public ::testing::Test {
 protected:
  AnimationFixture() {
    engine::RegisterEngineTypes();
    engine::SetLogEcho(false);
  }
  ~AnimationFixture() override { engine::SetLogEcho(true); }

  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) eng.Frame(dt);
  }
  // Loads one root object "Actor" with the given components; fails the test on a load error.
  engine::Node* load(const json& components, const json& children = json::array()) {
    json actor = {{"name", "Actor"}, {"components", components}};
    if (!children.empty()) actor["children"] = children;
    const json doc = {{"objects", json::array({actor})}};
    EXPECT_TRUE(eng.LoadSceneText(doc.dump(), "test.json", "test")) << lastError();
    return eng.Find("Actor");
  }
  std::string lastError() const {
    for (auto it = log.lines().rbegin(); it != log.lines().rend(); ++it)
      if (it->level == engine::LogLevel::Error) return it->text;
    return "";
  }
  int errorCount() const {
    int n = 0;
    for (auto& l : log.lines()) n += l.level == engine::LogLevel::Error;
    return n;
  }

  engine::Engine eng;
  engine::LogCapture log;
};

// Records what reaches the object's components: operations called by clip events, root-motion steps.
class AnimationProbe : public engine::Component {
  KEL_COMPONENT(AnimationProbe, engine::Component)
 public:
  std::vector<std::string> calls;
  int animatorMoves = 0;
  std::function<void()> onUpdate;  // game code running in OnFrame
  void OnFrame() override {
    if (onUpdate) onUpdate();
  }
  void ping() { calls.push_back("ping"); }
  void count(int n) { calls.push_back("count " + std::to_string(n)); }
  void say(const std::string& s) { calls.push_back("say " + s); }
  void OnRootMotion() override { ++animatorMoves; }
};

}  // namespace animation_test
