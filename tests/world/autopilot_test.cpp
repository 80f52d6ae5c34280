// The autopilot plays whole levels through the real scene: walking with the stick along the
// navigation mesh, zones entered by the physics, buttons tapped as a finger would.
#include <sstream>

#include "app/headless/autopilot.h"
#include "app/headless/script_runner.h"
#include "support/game_fixture.h"

namespace world_test {
namespace {

class AutopilotLevels : public testing_support::GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(AutopilotLevels, CompletesWithinTheLimitByWalking) {
  placePersistentServices();
  std::ostringstream out, err;
  app::ScriptRunner runner(eng, out, err);
  const app::AutopilotResult result = app::Autoplay(runner, GetParam());
  EXPECT_EQ(result.outcome, "complete") << out.str();
  EXPECT_NE(result.timeLeft, "00:00");
  EXPECT_NE(result.timeLeft, "");
  const std::string steps = out.str();
  EXPECT_NE(steps.find("\"button\":\"Canvas/PlayButtons/babypickbtn\""), std::string::npos)
      << "pressed the action button";
  EXPECT_NE(steps.find("\"step\":\"walk\""), std::string::npos);
  EXPECT_NE(steps.find("{\"outcome\":\"complete\""), std::string::npos) << "the last line tells the outcome";
  EXPECT_TRUE(err.str().empty()) << err.str();
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotLevels, ::testing::Values(2, 4, 5, 6, 7),
                         [](const ::testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });

// A picture over the board (here the pause panel, shown without pausing) takes every finger: the
// autopilot says what covers the pieces and gives up, rather than dragging until time runs out.
TEST_F(AutopilotLevels, APuzzleUnderACoverIsReportedStuckNamingTheCover) {
  placePersistentServices();
  std::ostringstream out, err;
  app::ScriptRunner runner(eng, out, err);
  runner.addFrameObserver([&] {
    engine::Node* board = eng.FindPath("HomeworkBoard2");
    if (board && board->shownInTree()) eng.FindPath("Canvas/PausePanel")->SetShown(true);
  });
  const app::AutopilotResult result = app::Autoplay(runner, 10);
  EXPECT_EQ(result.outcome, "stuck");
  EXPECT_NE(out.str().find(R"(is covered by \"Canvas/PausePanel)"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("\"step\":\"drag\""), std::string::npos) << "no piece dragged under the cover";
}

TEST(AutopilotVerb, RejectsALevelOutsideTheTable) {
  engine::Engine eng;
  testing_support::RegisterEverything();
  std::ostringstream out, err;
  app::ScriptRunner runner(eng, out, err);
  app::AddAutoplayVerb(runner);
  EXPECT_FALSE(runner.runLine("autoplay 11", 1));
  EXPECT_FALSE(runner.runLine("autoplay two", 2));
  EXPECT_FALSE(runner.runLine("autoplay", 3));
  EXPECT_NE(err.str().find("N must be a level from 1 to 10"), std::string::npos);
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace world_test
