#pragma once
// A headless engine stepping 1/60-s frames, scenes written as JSON, and two small components:
// one that writes down the trigger events it hears, one that walks a rigid body by velocity.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/engine_types.h"
#include "engine/physics/physics.h"

namespace physics_components_test {

using engine::json;

inline constexpr float kFrame = 1.0f / 60.0f;

// Writes "enter Zone" / "exit Zone" (or "enter2d ...") naming the other collider's object.
class TriggerProbe : public engine::Component {
  KEL_COMPONENT(TriggerProbe, engine::Component)
 public:
  std::vector<std::string> heard;
  void OnVolumeEnter(engine::Collider& other) override { heard.push_back("enter " + other.node().name); }
  void OnVolumeExit(engine::Collider& other) override { heard.push_back("exit " + other.node().name); }
  void OnFlatVolumeEnter(engine::Collider2D& other) override { heard.push_back("enter2d " + other.node().name); }
  void OnFlatVolumeExit(engine::Collider2D& other) override { heard.push_back("exit2d " + other.node().name); }
};

// Runs game code inside trigger delivery.
class TriggerHook : public engine::Component {
  KEL_COMPONENT(TriggerHook, engine::Component)
 public:
  std::function<void(engine::Collider&)> onEnter;
  void OnVolumeEnter(engine::Collider& other) override {
    if (onEnter) onEnter(other);
  }
};

// Sets the body's x/z velocity every physics step and leaves y to gravity, as the player does.
class Walker : public engine::Component {
  KEL_COMPONENT(Walker, engine::Component)
 public:
  glm::vec3 pace{0.f};
  void OnStep() override {
    auto* rb = Get<engine::PhysicsBody>();
    const glm::vec3 v = rb->velocity();
    rb->setVelocity({pace.x, v.y, pace.z});
  }
};

inline json object(const std::string& name, glm::vec3 pos, json components, const json& extra = json::object()) {
  json o = {{"name", name}, {"position", {pos.x, pos.y, pos.z}}, {"components", std::move(components)}};
  o.update(extra);
  return o;
}
inline json box(glm::vec3 size, bool trigger = false) {
  json c = {{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}};
  if (trigger) c["isTrigger"] = true;
  return c;
}
// A 2 m capsule standing with its feet at the object's origin.
inline json playerComponents() {
  return json::array({{{"type", "PhysicsBody"}, {"mass", 60}, {"freezeRotation", true}},
                      {{"type", "CapsuleCollider"}, {"radius", 0.4}, {"height", 2}, {"center", {0, 1, 0}}},
                      {{"type", "Walker"}},
                      {{"type", "TriggerProbe"}}});
}
inline json floorObject() { return object("Floor", {0, -0.5f, 0}, json::array({box({40, 1, 40})})); }

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() {
    engine::RegisterEngineTypes();
    (void)TriggerProbe::StaticType();
    (void)Walker::StaticType();
    (void)TriggerHook::StaticType();
    engine::SetLogEcho(false);
  }
  ~PhysicsFixture() override { engine::SetLogEcho(true); }

  void load(const json& objects) {
    const json doc = {{"objects", objects}};
    ASSERT_TRUE(eng.LoadSceneText(doc.dump(), "test.json", "test")) << lastError();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }
  engine::Node* find(const std::string& path) { return eng.FindPath(path); }
  std::vector<std::string>& heard(const std::string& path) { return find(path)->Get<TriggerProbe>()->heard; }
  int linesContaining(const std::string& text) const {
    int n = 0;
    for (auto& l : log.lines()) n += l.text.find(text) != std::string::npos;
    return n;
  }
  std::string lastError() const {
    for (auto it = log.lines().rbegin(); it != log.lines().rend(); ++it)
      if (it->level == engine::LogLevel::Error) return it->text;
    return "";
  }

  engine::Engine eng;
  engine::LogCapture log;
};

}  // namespace physics_components_test
