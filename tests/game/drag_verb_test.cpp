// The headless `drag PATH X Y` verb on the homework board and on a canvas.
#include <sstream>

#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"
#include "game/gamemanager.h"
#include "support/game_fixture.h"

namespace game_test {
namespace {

class DragVerb : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    startLevel(10);
    app::AddHeadlessVerbs(runner);
    gm = eng.FindComponent<game::gamemanager>();
    // puzzlegame[1] is HomeworkBoard2. Hiding the follow camera's rig leaves the puzzle camera as
    // the main one, and at() projects through whichever camera is main.
    gm->puzzlegame[1]->SetShown(true);
    gm->TPS[0]->SetShown(false);
  }
  // Gives a node's centre as the verb's "X Y" text. Cutting to whole pixels shifts the point by
  // less than one pixel on either axis.
  std::string at(const std::string& path) {
    const glm::vec3 s = engine::Camera::main()->WorldToScreen(must(path)->transform().position());
    return std::to_string(static_cast<int>(s.x)) + " " + std::to_string(static_cast<int>(s.y));
  }
  // Declared before runner, because members are built in order and runner's constructor is given
  // both streams.
  std::ostringstream out, err;
  app::ScriptRunner runner{eng, out, err};
  game::gamemanager* gm = nullptr;
};

TEST_F(DragVerb, DragsAWorldPieceOntoItsSlot) {
  // The panel lies over the board, and the verb refuses a covered piece.
  gm->instructionpanel->SetShown(false);
  ASSERT_TRUE(runner.runLine("drag HomeworkBoard2/Pieces/Part4 " + at("HomeworkBoard2/Slots/Part4"), 1)) << err.str();
  EXPECT_FALSE(find("HomeworkBoard2/Pieces/Part4")->shownSelf());
  EXPECT_EQ(gm->puzzlevalue, 1);
  EXPECT_NE(out.str().find("\"drag\":\"HomeworkBoard2/Pieces/Part4\""), std::string::npos);
}

TEST_F(DragVerb, RefusesWhatAFingerCouldNotDoAndChangesNothing) {
  const glm::vec3 before = must("HomeworkBoard2/Pieces/Part1")->transform().position();
  // error is a fragment to look for in the message, not the whole text. The instruction panel is
  // left up on purpose, since the first case depends on it.
  struct Case {
    std::string line, error;
  } cases[] = {
      {"drag HomeworkBoard2/Pieces/Part1 100 100", "is covered by \"Canvas/InstructionPanel\""},  // the panel lies over it
      {"drag HomeworkBoard1/Pieces/Part1 100 100", "is hidden"},
      {"drag HomeworkBoard2/Pieces/Part1 -5 100", "must lie on the screen"},
      {"drag HomeworkBoard2/Pieces/Part1 100", "usage: drag PATH X Y"},
      {"drag Nowhere 100 100", "Nowhere"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Emptied for each case, or an earlier message could satisfy a later search.
    err.str("");
    EXPECT_FALSE(runner.runLine(c.line, ++n)) << c.line;
    EXPECT_NE(err.str().find(c.error), std::string::npos) << c.line << ": " << err.str();
  }
  // Compared exactly: a refused drag must not move the piece even slightly.
  EXPECT_EQ(must("HomeworkBoard2/Pieces/Part1")->transform().position(), before);
  EXPECT_EQ(gm->puzzlevalue, 0);
}

}  // namespace
}  // namespace game_test
