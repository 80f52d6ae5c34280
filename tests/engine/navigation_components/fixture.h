/*
 * Lets a test describe a scene as JSON, load it into its own engine and step it by fixed frames.
 * The helpers build the objects, load wraps them in a document, and agent fetches a component once
 * the scene is loaded. Engine types are registered before any scene is read, and log echo is off
 * while a test runs.
 */
#pragma once
// A headless engine with scenes written as JSON: floors, walls and ramps are static box colliders.
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/engine_types.h"
#include "engine/navigation/navigation.h"

namespace navigation_components_test {

using engine::json;

inline constexpr float kFrame = 1.0f / 60.0f;

inline json slab(const std::string& name, glm::vec3 centre, glm::vec3 size, const json& extra = json::object()) {
  json o = {{"name", name},
            {"position", {centre.x, centre.y, centre.z}},
            {"components", json::array({{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}})}};
  // Merges top-level keys, so a components entry in extra replaces the collider instead of joining
  // it.
  o.update(extra);
  return o;
}
inline json agentObject(const std::string& name, glm::vec3 at, json agentFields) {
  agentFields["type"] = "PathAgent";
  return {{"name", name}, {"position", {at.x, at.y, at.z}}, {"components", json::array({agentFields})}};
}

inline float flatDistance(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavFixture : public ::testing::Test {
 protected:
  NavFixture() {
    engine::RegisterEngineTypes();
    engine::SetLogEcho(false);
  }
  ~NavFixture() override { engine::SetLogEcho(true); }

  void load(const json& objects, const std::string& sceneName = "test") {
    const json doc = {{"objects", objects}};
    ASSERT_TRUE(eng.LoadSceneText(doc.dump(), "test.json", sceneName));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(kFrame);
  }
  // Call after load with a path that exists, because the object found is dereferenced at once.
  engine::PathAgent* agent(const std::string& path) { return eng.FindPath(path)->Get<engine::PathAgent>(); }
  int linesContaining(const std::string& text, engine::LogLevel level) const {
    int n = 0;
    // Adds one per matching line, however often the text occurs in it.
    for (auto& l : log.lines()) n += l.level == level && l.text.find(text) != std::string::npos;
    return n;
  }

  engine::Engine eng;
  engine::LogCapture log;
};

}  // namespace navigation_components_test
