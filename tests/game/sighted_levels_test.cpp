// Every level played by sight, from the launch screen: the sighted pilot follows the drawn arrow
// (or the marker on the screen's rim), turns the view by dragging the touch pad, and answers the
// panels from what they show. Each run notes the time left and the stars.
#include <sstream>

#include <glm/geometric.hpp>

#include "app/headless/autopilot.h"
#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"
#include "engine/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "support/game_fixture.h"
#include "world/Arrow.h"

namespace game_test {
namespace {

class BySight : public testing_support::GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(BySight, CompletesWithTwoStarsOrMore) {
  const int level = GetParam();
  ASSERT_TRUE(eng.LoadSceneByIndex(0));
  std::ostringstream out, err;
  app::ScriptRunner runner(eng, out, err);
  app::AddHeadlessVerbs(runner);
  ASSERT_TRUE(runner.runLine("autoplay " + std::to_string(level) + " --from-menu --by-sight", 1)) << err.str();
  const std::string steps = out.str();
  const std::string tail = steps.substr(steps.size() > 4000 ? steps.size() - 4000 : 0);
  ASSERT_NE(steps.find("{\"outcome\":\"complete\""), std::string::npos) << tail;
  EXPECT_EQ(steps.find("\"step\":\"walk\""), std::string::npos) << "no walk towards a target read from the scene";
  frames(2);  // the completion screen scores the run when it starts
  const float left = platform::SavedKeys::GetFloat("leveltime");
  const float limit = platform::SavedKeys::GetFloat("time" + std::to_string(level));
  const int stars = platform::SavedKeys::GetInt("star" + std::to_string(level));
  EXPECT_GT(left, 0);
  EXPECT_GE(stars, 2);
  RecordProperty("secondsLeft", std::to_string(left));
  RecordProperty("stars", stars);
  std::cout << "level " << level << " by sight: " << left << " s of " << limit << " s left, " << stars << " stars\n";
  EXPECT_TRUE(err.str().empty()) << err.str();
}

// A crate the house's walkable map does not know, dropped across her way once she has the
// controls: the arrow still points through it, she walks into it, sees the view stop, steps aside
// and round it, and the level still ends complete.
using BySightPastACrate = testing_support::GameFixture;

TEST_F(BySightPastACrate, StepsAsideAndRoundIt) {
  placePersistentServices();
  std::ostringstream out, err;
  app::ScriptRunner runner(eng, out, err);
  app::AddHeadlessVerbs(runner);
  bool dropped = false;
  runner.addFrameObserver([&] {
    engine::Node* controls = eng.FindPath("Canvas/Controls");
    engine::Node* her = eng.FindTagged("Player");
    auto* arrow = eng.FindComponent<game::Arrow>();
    if (dropped || !controls || !controls->shownInTree() || !her || !arrow ||
        eng.FindPath("Canvas/DialogueBar")->shownInTree())
      return;
    dropped = true;
    glm::vec3 way = arrow->transform().forward();
    way.y = 0;
    way = glm::normalize(way);
    engine::Node* crate = eng.CreateObject("Crate");
    crate->transform().setPosition(her->transform().position() + way * 1.4f + glm::vec3(0, 0.6f, 0));
    crate->transform().LookAt(crate->transform().position() + way);
    crate->transform().setLocalScale({1.2f, 1.2f, 0.5f});
    crate->Add<engine::BoxCollider>();
  });
  app::AutopilotOptions options;
  options.bySight = true;
  const app::AutopilotResult result = app::Autoplay(runner, 2, options);
  const std::string steps = out.str();
  ASSERT_TRUE(dropped);
  EXPECT_EQ(result.outcome, "complete") << steps.substr(steps.size() > 4000 ? steps.size() - 4000 : 0);
  EXPECT_NE(steps.find("\"step\":\"sidestep\""), std::string::npos) << "she met the crate and stepped aside";
}

INSTANTIATE_TEST_SUITE_P(Levels, BySight, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& l) { return "Level" + std::to_string(l.param); });

}  // namespace
}  // namespace game_test
