// An eleventh level that is data alone (tests/scenes/eleventh_level.py writes it into the main
// game): the autopilot plays it from the main game's start to the completion screen, through its
// dialogue, its two zones and its two actions, with no code that knows the level.
#include <filesystem>
#include <sstream>

#include "app/headless/autopilot.h"
#include "app/headless/script_runner.h"
#include "game/typingmanager.h"
#include "support/game_fixture.h"
#include "world/Arrow.h"
#include "world/playercontroller.h"

namespace {

class EleventhLevel : public testing_support::GameFixture {
 protected:
  // The build's scene list, with the main game taken from the file that has level 11.
  void useEleventhLevelScene() {
    const std::filesystem::path file = KEL_ELEVENTH_LEVEL;
    ASSERT_TRUE(std::filesystem::exists(file)) << file << ": written by the eleventh_level_scene test";
    std::vector<engine::SceneEntry> list = eng.buildList();
    for (engine::SceneEntry& e : list)
      if (e.name == "main game") e.file = file;
    eng.setBuildList(list);
  }
};

TEST_F(EleventhLevel, TheAutopilotPlaysItToComplete) {
  useEleventhLevelScene();
  placePersistentServices();
  std::ostringstream out, err;
  app::ScriptRunner runner(eng, out, err);
  const app::AutopilotResult result = app::Autoplay(runner, 11);
  const std::string steps = out.str();
  ASSERT_EQ(result.outcome, "complete") << steps;
  EXPECT_NE(steps.find("\"target\":\"TargetPoints/Marker5\""), std::string::npos) << "walked to the can";
  EXPECT_NE(steps.find("\"target\":\"TargetPoints/Marker11\""), std::string::npos) << "then to the plant";
  EXPECT_NE(steps.find("\"button\":\"Canvas/DialogueBar/OK\""), std::string::npos) << "read its dialogue";
  EXPECT_NE(result.timeLeft, "00:00");
  EXPECT_GT(platform::SavedKeys::GetFloat("leveltime"), 0.0f);
  EXPECT_FLOAT_EQ(platform::SavedKeys::GetFloat("time11"), 120.0f) << "the level's own first-run limit";
  EXPECT_TRUE(err.str().empty()) << err.str();
}

// The same rows, played by hand: the set-up, the first dialogue, the can carried to the plant.
TEST_F(EleventhLevel, ItsRowsLeadFromTheCanToThePlantAndComplete) {
  useEleventhLevelScene();
  startLevel(11);
  EXPECT_EQ(text("Canvas/InstructionPanel/Card/ins_message"), "Water the plant");
  EXPECT_TRUE(active("Zones/Level11/Marker5/watering can"));
  EXPECT_FALSE(active("Zones/Level11/Marker11/thirsty plant"));
  tap("Canvas/InstructionPanel/Card/ins_ok");
  EXPECT_TRUE(active("Canvas/DialogueBar")) << "the instruction's OK opens level 11's first message";
  EXPECT_EQ(eng.FindComponent<game::typingmanager>()->value, 21);

  auto& player = *find("Mother")->Get<game::playercontroller>();
  auto* arrow = eng.FindComponent<game::Arrow>();
  player.ZoneEntered(*find("Zones/Level11/Marker5/watering can"));
  EXPECT_EQ(text("Canvas/PlayButtons/babypickbtn/Label"), "TAKE CAN");
  player.pickupbuttonclicked();
  EXPECT_FALSE(active("Zones/Level11/Marker5")) << "the can's place is used up";
  EXPECT_TRUE(active("TargetPoints/Marker11"));
  EXPECT_TRUE(active("Zones/Level11/Marker11/thirsty plant"));
  EXPECT_EQ(arrow->Target, find("TargetPoints/Marker11"));
  EXPECT_EQ(player.action(), "");

  player.ZoneEntered(*find("Zones/Level11/Marker11/thirsty plant"));
  EXPECT_EQ(player.action(), "water plant");
  player.pickupbuttonclicked();
  EXPECT_FALSE(active("TargetPoints/Marker11"));
  EXPECT_TRUE(runUntil([&] { return sceneName() == "complete"; }, 5));
}

}  // namespace
