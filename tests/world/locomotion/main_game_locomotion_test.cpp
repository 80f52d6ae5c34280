// Locomotion in the real main game scene: which character the stick feeds, walking with the
// on-screen stick, stopping when the game takes the controls away, and the house's stairs.
#include <cmath>

#include "game/gamemanager.h"
#include "game/typingmanager.h"
#include "locomotion_fixture.h"
#include "platform/touch/touch_controls.h"

namespace locomotion_test {
namespace {

class MainGameLocomotion : public testing_support::GameFixture {
 protected:
  // Level `n` with the instruction and the first message dismissed: the player has the controls.
  void play(int n) {
    startLevel(n);
    tap("Canvas/InstructionPanel/Card/ins_ok");
    ASSERT_TRUE(runUntil([&] { return okEnabled(); }, 30)) << "the first message never finished";
    tap("Canvas/DialogueBar/OK");
    frames(1);
    ASSERT_TRUE(active("Canvas/Controls"));
  }
  bool okEnabled() { return find("Canvas/DialogueBar/OK")->Get<engine::Button>()->interactable; }
  platform::Joystick* stick() { return eng.FindComponent<platform::Joystick>(); }
  game::ThirdPersonInput* inputOf(const std::string& character) {
    return must(character)->Get<game::ThirdPersonInput>();
  }
  float flatSpeed(const std::string& character) {
    const glm::vec3 v = must(character)->Get<engine::PhysicsBody>()->velocity();
    return std::hypot(v.x, v.z);
  }
};

TEST_F(MainGameLocomotion, TheStickFeedsTheCharacterTheLevelShows) {
  struct Case {
    int level;
    const char* character;
  };
  for (const Case& c : {Case{1, "ShopMother"}, Case{3, "ShopMother"}, Case{2, "Mother"}}) {
    SCOPED_TRACE(c.level);
    startLevel(c.level);
    ASSERT_NE(stick(), nullptr);
    EXPECT_EQ(stick()->receiver(), inputOf(c.character));
    EXPECT_EQ(eng.FindComponent<game::ThirdPersonInput>(), inputOf(c.character))
        << "what the game's stop finds by type";
    EXPECT_EQ(find("CameraRig")->Get<game::ThirdPersonCamera>()->target, must(c.character));
  }
}

TEST_F(MainGameLocomotion, InLevelOneTheStickWalksShopMother) {
  play(1);
  const glm::vec3 from = must("ShopMother")->transform().position();
  ASSERT_TRUE(stick()->SetAxes(0, 1));
  seconds(2);
  EXPECT_FLOAT_EQ(inputOf("ShopMother")->Y, 1);
  const glm::vec3 moved = must("ShopMother")->transform().position() - from;
  EXPECT_GT(std::hypot(moved.x, moved.z), 3.0f);
  EXPECT_NEAR(moved.y, 0, 0.02f);
  EXPECT_NEAR(flatSpeed("ShopMother"), 2, 0.1f);
}

TEST_F(MainGameLocomotion, ReleasingTheStickOrTheDialogueStopsHer) {
  for (bool byDialogue : {false, true}) {
    SCOPED_TRACE(byDialogue ? "dialogue opens" : "stick released");
    play(2);
    ASSERT_TRUE(stick()->SetAxes(1, 0));  // along the living room, clear of the furniture
    seconds(1.5);
    ASSERT_GT(flatSpeed("Mother"), 1.5f);
    if (byDialogue)
      eng.FindComponent<game::typingmanager>()->messagecalling();
    else
      stick()->SetAxes(0, 0);
    frames(2);
    EXPECT_EQ(inputOf("Mother")->X, 0);
    EXPECT_EQ(inputOf("Mother")->Y, 0);
    EXPECT_EQ(active("Canvas/Controls"), !byDialogue);
    seconds(0.5);
    EXPECT_LT(flatSpeed("Mother"), 0.1f);
  }
}

TEST_F(MainGameLocomotion, SheWalksUpTheHouseStairsGroundedAllTheWay) {
  play(2);
  engine::Node* ramp = must("House/Stairs/Ramp");
  ASSERT_NE(ramp, nullptr);
  const auto* box = ramp->Get<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  // The ramp rises along its forward; she starts on its foot, facing up it.
  const engine::Transform& t = ramp->transform();
  const glm::vec3 slope = t.forward();
  const glm::vec3 flat = glm::normalize(glm::vec3(slope.x, 0, slope.z));
  const glm::vec3 topFace = t.position() + t.up() * (box->size.y / 2);
  const glm::vec3 foot = topFace - slope * (box->size.z / 2);
  const float top = (topFace + slope * (box->size.z / 2)).y;
  engine::Node* mother = must("Mother");
  mother->transform().setPosition(foot + slope * 0.3f + glm::vec3(0, 0.02f, 0));
  mother->transform().setRotation(engine::LookRotation(flat));
  auto* camera = find("CameraRig")->Get<game::ThirdPersonCamera>();
  camera->SetMainTarget(mother);
  frames(2);
  auto* cc = mother->Get<game::ThirdPersonController>();
  ASSERT_TRUE(stick()->SetAxes(0, 1));
  float highest = 0;
  for (int i = 0; i < 60 * 6 && highest < top - 0.1f; ++i) {
    frames(1);
    ASSERT_TRUE(cc->isGrounded) << "frame " << i << " at height " << mother->transform().position().y;
    highest = std::max(highest, mother->transform().position().y);
  }
  EXPECT_GT(highest, top - 0.1f) << "she reached the upper floor";
}

}  // namespace
}  // namespace locomotion_test
