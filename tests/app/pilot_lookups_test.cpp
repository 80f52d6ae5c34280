// The autopilot's kept look-ups answer as the engine's own finds do, whatever shows, hides, goes
// or arrives between two questions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/headless/autopilot_lookups.h"
#include "engine/engine_types.h"
#include "engine/render/render.h"

namespace {

// Two players (one in a hidden building), two cameras, and a tagged object with no component.
constexpr const char* kScene = R"({"objects": [
  {"name": "House", "children": [
    {"name": "Mother", "tag": "Player", "components": [{"type": "Light"}]},
    {"name": "Rig", "children": [{"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}]}]}]},
  {"name": "Shop", "active": false, "children": [
    {"name": "ShopMother", "tag": "Player", "components": [{"type": "Light"}]}]},
  {"name": "CutCamera", "tag": "MainCamera", "active": false, "components": [{"type": "Camera"}]},
  {"name": "Marker", "tag": "Spot"}]})";

// One engine and one set of look-ups last through the whole test, so an answer kept from an
// earlier question is still there to go stale when the scene changes.
class PilotLookUpsTest : public ::testing::Test {
 protected:
  PilotLookUpsTest() {
    engine::SetLogEcho(false);
    engine::RegisterEngineTypes();
    // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(eng.LoadSceneText(kScene, "s.json", "s"));
  }
  // The engine's own finds are the reference, and pointers are compared, so an equal-looking
  // object is not enough. "Nobody" is a tag no object carries, which checks the miss as well.
  void expectSameAnswers(const std::string& after) {
    for (const char* tag : {"Player", "MainCamera", "Spot", "Nobody"})
      EXPECT_EQ(find.tagged(tag), eng.FindTagged(tag)) << tag << " after " << after;
    EXPECT_EQ(find.first<engine::Camera>(), eng.FindComponent<engine::Camera>()) << "camera after " << after;
    EXPECT_EQ(find.first<engine::Light>(), eng.FindComponent<engine::Light>()) << "light after " << after;
    std::vector<engine::Camera*> visited;
    // Refusing each camera makes the visit go on to the last one, and comparing the vectors checks
    // their order too.
    find.any<engine::Camera>([&visited](engine::Camera* c) {
      visited.push_back(c);
      return false;
    });
    EXPECT_EQ(visited, eng.FindComponents<engine::Camera>()) << "every camera after " << after;
  }
  // The steps use the result without a null check and ask for Shop and CutCamera while these are
  // hidden, so hidden objects have to be found by path.
  engine::Node* at(const char* path) { return eng.FindPath(path); }

  engine::Engine eng;
  // Declared after eng because it is built from it, and so it is also destroyed first.
  app::PilotLookUps find{eng};
};

TEST_F(PilotLookUpsTest, AnswerAsTheEnginesFindsThroughWhatPlayChanges) {
  // The steps build on each other. With Shop shown, hiding House leaves ShopMother as the shown
  // player and no shown camera, until CutCamera appears; bringing House back puts Mother and Eye
  // ahead of them again.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"the scene's start", [] {}},
      {"the shop shown too (two players shown: the first in the tree counts)", [&] { at("Shop")->SetShown(true); }},
      {"the house hidden", [&] { at("House")->SetShown(false); }},
      {"the cut-scene camera shown", [&] { at("CutCamera")->SetShown(true); }},
      {"the house back", [&] { at("House")->SetShown(true); }},
      {"the shop's player gone", [&] { eng.DestroyAtOnce(at("Shop/ShopMother")); }},
      {"a new player and camera",
       [&] {
         // With ShopMother already gone, this object is the one player left once the next step
         // destroys Mother.
         engine::Node* o = eng.CreateObject("Stand-in");
         o->tag = "Player";
         o->Add<engine::Light>();
         engine::Node* c = eng.CreateObject("Another eye");
         c->tag = "MainCamera";
         c->Add<engine::Camera>();
       }},
      {"the house's player gone", [&] { eng.DestroyAtOnce(at("House/Mother")); }},
      {"the tagged object without components hidden", [&] { at("Marker")->SetShown(false); }},
      {"the scene loaded again", [&] { ASSERT_TRUE(eng.LoadSceneText(kScene, "s.json", "s")); }},
  };
  // The questions after one step fill the look-ups that the next step must not leave out of date;
  // the empty first step does this for the untouched scene.
  for (const auto& [what, change] : steps) {
    change();
    expectSameAnswers(what);
  }
}

}  // namespace
