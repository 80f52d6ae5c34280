// Every level played by the autopilot from the instruction panel to "complete", mini-games
// included; each run notes the time left and the stars the completion screen awards.
#include <sstream>

#include "app/headless/autopilot.h"
#include "app/headless/script_runner.h"
#include "platform/prefs/prefs.h"
#include "support/game_fixture.h"

namespace game_test {
namespace {

class AutopilotAllLevels : public testing_support::GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(AutopilotAllLevels, CompletesWithinTheLimit) {
  const int level = GetParam();
  placePersistentServices();
  std::ostringstream out, err;
  app::ScriptRunner runner(eng, out, err);
  const app::AutopilotResult result = app::Autoplay(runner, level);
  ASSERT_EQ(result.outcome, "complete") << out.str().substr(out.str().size() > 4000 ? out.str().size() - 4000 : 0);
  frames(2);  // the completion screen scores the run when it starts
  const float left = platform::SavedKeys::GetFloat("leveltime");
  const float limit = platform::SavedKeys::GetFloat("time" + std::to_string(level));
  const int stars = platform::SavedKeys::GetInt("star" + std::to_string(level));
  EXPECT_GT(left, 0) << "finished before the countdown ran out";
  EXPECT_LE(left, limit);
  EXPECT_GE(stars, 1);
  EXPECT_LE(stars, 3);
  RecordProperty("secondsLeft", std::to_string(left));
  RecordProperty("stars", stars);
  std::cout << "level " << level << ": " << left << " s of " << limit << " s left, " << stars << " stars\n";
  EXPECT_TRUE(err.str().empty()) << err.str();
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotAllLevels, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& l) { return "Level" + std::to_string(l.param); });

}  // namespace
}  // namespace game_test
