// The chores as a player meets them in the real scene: she stands in a place (placed there; the
// walking itself is the locomotion tests' business), the physics reports the zone, and a finger
// presses what is on the screen. What the action button says, what each place offers, whether
// a place offers it again, and what is left behind when a level ends.
#include <sstream>

#include "app/headless/finger.h"
#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"
#include "audio/SoundManager.h"
#include "game/gamemanager.h"
#include "game/typingmanager.h"
#include "support/game_fixture.h"
#include "world/ThirdPersonCamera.h"
#include "world/ThirdPersonInput.h"
#include "world/playercontroller.h"

namespace world_test {
namespace {

constexpr const char* kButton = "Canvas/PlayButtons/babypickbtn";
constexpr const char* kBar = "Canvas/DialogueBar";
constexpr const char* kBarOk = "Canvas/DialogueBar/OK";
const glm::vec3 kLivingRoom{-18, 0, 61};  // in the house, away from every place
const glm::vec3 kShopAisle{-24, 0, 20};   // in the shop, the same

class PlayerPath : public testing_support::GameFixture {
 protected:
  void begin(int level) {
    startLevel(level);
    app::AddHeadlessVerbs(runner);
    press("Canvas/InstructionPanel/Card/ins_ok");
  }
  // A finger's tap; fails the test when the button is down, covered or dead.
  void press(const std::string& path) {
    engine::Node* o = must(path);
    ASSERT_NE(o, nullptr);
    const std::string why = app::TapAsAFinger(eng, *o, path);
    ASSERT_EQ(why, "") << path;
  }
  // Reads the open message to its end and presses OK.
  void read() {
    ASSERT_TRUE(active(kBar));
    ASSERT_TRUE(runUntil([&] { return find(kBarOk)->Get<engine::Button>()->interactable; }, 30));
    press(kBarOk);
    frames(1);
  }
  engine::Node* she() { return &eng.FindComponent<game::ThirdPersonInput>()->node(); }
  void standAt(glm::vec3 p) {
    she()->transform().setPosition(p + glm::vec3(0, 0.02f, 0));
    frames(4);
  }
  void standAtMarker(int n) { standAt(gm().marker(n)->transform().position()); }
  game::gamemanager& gm() { return *eng.FindComponent<game::gamemanager>(); }
  int step() { return eng.FindComponent<game::typingmanager>()->value; }
  bool buttonUp() { return active(kButton); }
  // What the action button offers: the action it will perform and the word it shows for it.
  std::pair<std::string, std::string> offer() {
    auto* controller = she()->Get<game::playercontroller>();
    return {controller ? controller->action() : "<no controller>", text(std::string(kButton) + "/Label")};
  }
  using Offer = std::pair<std::string, std::string>;

  std::ostringstream out, err;
  app::ScriptRunner runner{eng, out, err};
};

TEST_F(PlayerPath, TheAtmTakesOneRightCodeAndThenOffersNothingMore) {
  begin(1);
  read();
  standAtMarker(0);
  ASSERT_TRUE(buttonUp());
  EXPECT_EQ(offer(), Offer("atm machine", "USE ATM"));
  press(kButton);
  ASSERT_TRUE(active("Canvas/ATMPanel"));
  const std::string machine = "Canvas/ATMPanel/Machine/";
  for (char digit : text(machine + "Code")) press(machine + "AtmKeypad/Key" + std::string(1, digit));
  press(machine + "AtmKeypad/OK");
  EXPECT_FALSE(active("Canvas/ATMPanel"));
  EXPECT_FALSE(buttonUp()) << "the right code leaves nothing on the button";
  seconds(5.5);  // the cash-machine cut-scene, then the next message
  read();
  const int at = step();
  standAt(kShopAisle);
  standAtMarker(0);
  EXPECT_FALSE(buttonUp()) << "back at the machine";
  standAtMarker(2);
  EXPECT_FALSE(buttonUp()) << "the counter waits for the shopping";
  EXPECT_FALSE(active(kBar));
  EXPECT_EQ(step(), at);
}

TEST_F(PlayerPath, LevelFourEndsWithTheSecondDropAtTheCot) {
  begin(4);
  read();
  standAt(gm().actor(0)->transform().position());
  EXPECT_EQ(offer(), Offer("pickup", "PICK UP BABY"));
  press(kButton);
  standAtMarker(13);
  ASSERT_TRUE(buttonUp());
  EXPECT_EQ(offer(), Offer("drop", "PUT IN BED"));
  press(kButton);
  seconds(4.2);  // the first cut-scene; its close opens the next hint
  EXPECT_EQ(step(), 15);
  read();
  standAt(kLivingRoom);
  standAtMarker(13);
  ASSERT_TRUE(buttonUp()) << "the cot's zone is entered a second time";
  EXPECT_EQ(offer(), Offer("drop", "PUT IN BED"));
  press(kButton);
  EXPECT_TRUE(runUntil([&] { return sceneName() == "complete"; }, 12)) << "the second cut-scene's close completes";
}

TEST_F(PlayerPath, TheChildWakesOnceAndTheBabyHoldsTheBottle) {
  begin(5);
  read();
  standAtMarker(4);
  read();        // at his bed
  seconds(4.2);  // he wakes
  read();
  const int awake = step();
  standAt(kLivingRoom);
  standAtMarker(4);
  EXPECT_FALSE(active(kBar)) << "his bed has nothing more to say";
  EXPECT_EQ(step(), awake);
  standAtMarker(3);
  seconds(5.2);  // the kitchen cut-scene hands her the bottle
  standAtMarker(13);
  ASSERT_TRUE(buttonUp());
  EXPECT_EQ(offer(), Offer("drop feeder", "FEED BABY"));
  press(kButton);
  EXPECT_TRUE(active("House/baby bed/BabyLying/Arms/Bottle")) << "the bottle is seen in the baby's arms";
}

TEST_F(PlayerPath, NoPlaceOffersAnotherLevelsStep) {
  begin(6);
  read();
  const int at = step();
  for (int marker : {0, 1, 2, 3, 4, 8, 9, 12, 13, 14, 15, 16, 17}) {
    SCOPED_TRACE("at marker " + std::to_string(marker));
    standAt(marker <= 2 ? kShopAisle : kLivingRoom);
    standAtMarker(marker);
    EXPECT_FALSE(buttonUp());
    EXPECT_FALSE(active(kBar));
    EXPECT_TRUE(active("Canvas/Controls")) << "no cut-scene started";
  }
  EXPECT_EQ(step(), at);
}

TEST_F(PlayerPath, LevelNineOffersTheHomeworkDeskAndItsBoard) {
  begin(9);
  standAtMarker(14);
  ASSERT_TRUE(buttonUp());
  EXPECT_EQ(offer(), Offer("homework", "HELP HOMEWORK"));
  press(kButton);
  EXPECT_TRUE(active("HomeworkBoard1"));
  EXPECT_FALSE(active("HomeworkBoard2"));
}

TEST_F(PlayerPath, AfterTheCartThePadStillTurnsThePitchBothWays) {
  begin(3);
  read();
  standAtMarker(1);
  EXPECT_EQ(offer(), Offer("cart", "TAKE CART"));
  press(kButton);
  auto* camera = find("CameraRig")->Get<game::ThirdPersonCamera>();
  ASSERT_LT(camera->yMinLimit, camera->yMaxLimit);
  ASSERT_TRUE(runner.runLine("pad 0 -1", 1)) << err.str();
  seconds(1);
  const float down = camera->mouseY;
  ASSERT_TRUE(runner.runLine("pad 0 1", 2)) << err.str();
  seconds(1);
  const float up = camera->mouseY;
  EXPECT_FLOAT_EQ(down, camera->yMaxLimit);
  EXPECT_FLOAT_EQ(up, camera->yMinLimit);
}

TEST_F(PlayerPath, LeavingALevelWhileAMessageTypesBringsTheSoundBackToFullVolume) {
  begin(6);
  seconds(1);
  auto* sound = game::SoundManager::instance->output();
  ASSERT_FLOAT_EQ(sound->volume, 0.5f) << "typing";
  press("Canvas/HUD/PauseButton");
  press("Canvas/PausePanel/Card/Home");
  ASSERT_TRUE(runUntil([&] { return sceneName() == "menu"; }, 6));
  EXPECT_FLOAT_EQ(game::SoundManager::instance->output()->volume, 1.0f);
}

}  // namespace
}  // namespace world_test
