// The step runner on a scene of its own: which rows answer a cue, and when results played later
// come. The ten levels' rows are tested through their chores (zone_rows, actions, cutscenes).
#include "engine/core/log.h"
#include "support/game_fixture.h"
#include "world/choresteps.h"

namespace world_test {
namespace {

using game::choresteps;
using game::StepCue;

// Three plain objects and the rows under test; level `level` is being played.
class ChoreRunner : public testing_support::GameFixture {
 protected:
  void loadRows(const std::string& rows, int level = 1) {
    placePersistentServices();
    platform::SavedKeys::SetInt("selected", level);
    const std::string scene = R"({"objects": [
        {"name": "A"}, {"name": "B", "active": false}, {"name": "C", "active": false},
        {"name": "Rows", "components": [{"type": "choresteps", "steps": )" +
                              rows + "}]}]}";
    ASSERT_TRUE(eng.LoadSceneText(scene, "rows.json", "rows"));
    frames(1);
  }
  bool play(const char* result) { return rows()->play(game::Cue::OnResult(result)); }
  choresteps* rows() { return eng.FindComponent<choresteps>(); }
};

TEST_F(ChoreRunner, RowsAreTestedAgainstTheSceneAsTheCueFoundIt) {
  // The first row hides A; the second still plays, since A was shown when "go" came. The third
  // waits for B, which only the second shows: it does not play on this cue.
  loadRows(R"([{"on": "result", "action": "go", "hide": ["A"]},
               {"on": "result", "action": "go", "ifShown": ["A"], "show": ["B"]},
               {"on": "result", "action": "go", "ifShown": ["B"], "show": ["C"]}])");
  EXPECT_TRUE(play("go"));
  EXPECT_FALSE(active("A"));
  EXPECT_TRUE(active("B"));
  EXPECT_FALSE(active("C"));
  EXPECT_TRUE(play("go")) << "now B is shown and A hidden: only the first and third answer";
  EXPECT_TRUE(active("C"));
  EXPECT_FALSE(play("nothing")) << "a cue no row answers changes nothing";
}

TEST_F(ChoreRunner, LevelAndOtherLevelRows) {
  struct Case {
    int level;
    bool b, c;
  };
  for (const Case k : {Case{1, false, true}, Case{2, true, true}, Case{3, false, false}}) {
    SCOPED_TRACE(k.level);
    loadRows(R"([{"on": "result", "action": "go", "level": 2, "show": ["B"]},
                 {"on": "result", "action": "go", "notLevel": 3, "show": ["C"]}])",
             k.level);
    play("go");
    EXPECT_EQ(active("B"), k.b);
    EXPECT_EQ(active("C"), k.c);
  }
}

TEST_F(ChoreRunner, ResultsForLaterComeInTheOrderTheyFallDue) {
  loadRows(R"([{"on": "result", "action": "go", "later": "slow", "after": 2},
               {"on": "result", "action": "go", "later": "quick", "after": 1},
               {"on": "result", "action": "slow", "log": "slow", "show": ["C"]},
               {"on": "result", "action": "quick", "log": "quick", "show": ["B"]}])");
  play("go");
  seconds(0.9);
  EXPECT_FALSE(active("B"));
  seconds(0.2);
  EXPECT_TRUE(active("B"));
  EXPECT_FALSE(active("C"));
  seconds(1.0);
  EXPECT_TRUE(active("C"));
  std::vector<std::string> order;
  for (const auto& line : log.lines())
    if (line.text == "quick" || line.text == "slow") order.push_back(line.text);
  EXPECT_EQ(order, (std::vector<std::string>{"quick", "slow"}));
}

// Rows that could never play as written are refused when the scene loads, naming the row.
TEST_F(ChoreRunner, ARowThatCannotWorkIsRefusedAtLoad) {
  struct Case {
    const char* row;
    const char* says;
  };
  const Case cases[] = {
      {R"({"on": "zone", "offer": "cart"})", "names no zone and no tag"},
      {R"({"on": "zone", "zone": "a", "tag": "b"})", "names no zone and no tag, or both"},
      {R"({"on": "action", "show": ["B"]})", "names none"},
      {R"({"on": "dialogue ok", "dialogue": true})", "gives no step"},
      {R"({"on": "action", "action": "x", "does": "juggle"})", "\"juggle\", which the player controller cannot do"},
      {R"({"on": "action", "action": "x", "show": [null]})", "show 0 names nothing"},
      {R"({"on": "result", "action": "x", "after": 2})", "waits but plays nothing later"},
      {R"({"on": "action", "action": "x", "hideZone": true})", "hides its zone"},
      {R"({"on": "action", "action": "x", "clips": [{"object": "A", "clip": "wave"}]})",
       "clip 0 names no object with clips"},
  };
  placePersistentServices();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    engine::LogCapture loadLog;  // this scene's lines only
    const std::string scene = R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "Rows", "components": [
        {"type": "choresteps", "steps": [{"on": "result", "action": "fine"}, )" +
                              std::string(c.row) + "]}]}]}";
    EXPECT_FALSE(eng.LoadSceneText(scene, "rows.json", "rows"));
    ASSERT_EQ(loadLog.lines().size(), 1u);
    const std::string& line = loadLog.lines()[0].text;
    for (const char* part : {"rows.json", "\"Rows\"", "choresteps.steps", "entry 1", c.says})
      EXPECT_NE(line.find(part), std::string::npos) << part << " not in: " << line;
  }
}

}  // namespace
}  // namespace world_test
