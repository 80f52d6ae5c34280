// `focus background`, as the app going to the background (or the desktop window losing focus)
// reports it: a level being played pauses; nothing else does.
#include <sstream>

#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"
#include "engine/core/time.h"
#include "game/gamemanager.h"
#include "support/game_fixture.h"

namespace game_test {
namespace {

// Drives the `focus` verb through the same script runner the headless scripts use, against a level
// started by the fixture, and reads the effect from the scene, the time scale and the level
// manager.
class FocusPause : public testing_support::GameFixture {
 protected:
  void SetUp() override { app::AddHeadlessVerbs(runner); }
  // Gives each line its own number, as a script would, and fails with the runner's error text if
  // the verb is refused.
  void say(const std::string& line) { ASSERT_TRUE(runner.runLine(line, ++lineNo)) << err.str(); }
  game::gamemanager* gm() { return eng.FindComponent<game::gamemanager>(); }
  std::ostringstream out, err;
  // Keeps using both streams, so they are declared before it.
  app::ScriptRunner runner{eng, out, err};
  int lineNo = 0;
};

TEST_F(FocusPause, TheCountdownStopsUnderThePauseCardAndStaysStoppedOnReturn) {
  startLevel(9);
  tap("Canvas/InstructionPanel/Card/ins_ok");
  seconds(5);
  const std::string before = text("Canvas/HUD/Timer");
  say("focus background");
  EXPECT_TRUE(active("Canvas/PausePanel"));
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // Compared for exact equality below: at time scale 0 the countdown must not lose even a
  // fraction.
  const float frozen = gm()->timer;
  seconds(5);
  say("focus foreground");
  seconds(5);
  EXPECT_TRUE(active("Canvas/PausePanel")) << "coming back leaves the card for the player";
  EXPECT_EQ(gm()->timer, frozen);
  EXPECT_EQ(text("Canvas/HUD/Timer"), before);
  EXPECT_EQ(sounds(), std::vector<std::string>{"click_2"}) << "only the instruction OK clicked";
  tap("Canvas/PausePanel/Card/Resume");
  seconds(1);
  // The tolerance is a little over one frame (1/60 s is about 0.017).
  EXPECT_NEAR(gm()->timer, frozen - 1, 0.02);
}

TEST_F(FocusPause, NothingOpensWhereThereIsNoPlayToMiss) {
  // The instruction panel still waiting, the card already open, and the menu.
  startLevel(9);
  say("focus background");
  EXPECT_FALSE(active("Canvas/PausePanel")) << "the instruction panel waits anyway";
  EXPECT_EQ(engine::Time::timeScale(), 1);

  tap("Canvas/InstructionPanel/Card/ins_ok");
  tap("Canvas/HUD/PauseButton");
  // The card is already open here. A second pause on top of it must not need a second resume, so
  // one tap has to bring the time scale back to 1.
  say("focus background");
  tap("Canvas/PausePanel/Card/Resume");
  EXPECT_FALSE(active("Canvas/PausePanel")) << "one resume is enough after a pause and a focus loss";
  EXPECT_EQ(engine::Time::timeScale(), 1);

  ASSERT_TRUE(load("menu"));
  say("focus background");
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace game_test
