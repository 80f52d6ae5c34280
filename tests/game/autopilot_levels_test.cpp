// Every level played by the autopilot as a player reaches it: from the launch screen through the
// consent pop-up, the menu, the level tile and the loading screen, mini-games included. Each run
// notes the time left and the stars the completion screen awards.
#include <sstream>

#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"
#include "platform/prefs/prefs.h"
#include "support/game_fixture.h"

namespace game_test {
namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

class FromTheMenu : public testing_support::GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(FromTheMenu, CompletesWithTwoStarsOrMoreWithoutASnag) {
  const int level = GetParam();
  ASSERT_TRUE(eng.LoadSceneByIndex(0));
  std::ostringstream out, err;
  app::ScriptRunner runner(eng, out, err);
  app::AddHeadlessVerbs(runner);
  ASSERT_TRUE(runner.runLine("autoplay " + std::to_string(level) + " --from-menu", 1)) << err.str();
  const std::string steps = out.str();
  const std::string tail = steps.substr(steps.size() > 4000 ? steps.size() - 4000 : 0);
  ASSERT_NE(steps.find("{\"outcome\":\"complete\""), std::string::npos) << tail;
  EXPECT_NE(steps.find("\"button\":\"Canvas/LevelContainer/Level" + std::to_string(level) + "\""), std::string::npos)
      << "the level was chosen on the selection screen";
  EXPECT_EQ(Count(steps, "\"step\":\"sidestep\""), 0) << "a snag on the way:\n" << steps;
  if (level == 1) {
    EXPECT_EQ(Count(steps, "AtmKeypad/OK"), 1) << "the ATM code is entered once";
  }
  frames(2);  // the completion screen scores the run when it starts
  const float left = platform::SavedKeys::GetFloat("leveltime");
  const float limit = platform::SavedKeys::GetFloat("time" + std::to_string(level));
  const int stars = platform::SavedKeys::GetInt("star" + std::to_string(level));
  EXPECT_GT(left, 0) << "finished before the countdown ran out";
  EXPECT_LT(left, limit - 0.2f) << "the countdown ran";
  EXPECT_GE(stars, 2);
  RecordProperty("secondsLeft", std::to_string(left));
  RecordProperty("stars", stars);
  std::cout << "level " << level << ": " << left << " s of " << limit << " s left, " << stars << " stars\n";
  EXPECT_TRUE(err.str().empty()) << err.str();
}

INSTANTIATE_TEST_SUITE_P(Levels, FromTheMenu, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& l) { return "Level" + std::to_string(l.param); });

}  // namespace
}  // namespace game_test
