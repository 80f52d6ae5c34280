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

namespace locomotion_test {
namespace {

// Where she may be: on the house's floors (the ground floor, the stairs, the upper storey) or the
// shop's. Anywhere else she has walked out of the world.
bool OnAFloorInside(glm::vec3 p) {
  const bool house = p.x > -36 && p.x < -12 && p.z > 56 && p.z < 76 && p.y > -0.2f && p.y < 4.4f;
  const bool shop = p.x > -34 && p.x < -14 && p.z > 10 && p.z < 36 && p.y > -0.2f && p.y < 0.6f;
  return house || shop;
}

class EveryWayFromTheStart : public testing_support::GameFixture, public ::testing::WithParamInterface<int> {};

// Held long enough to reach a wall, a doorway or the stairs in every direction, at every start.
TEST_P(EveryWayFromTheStart, HoldingTheStickTenSecondsKeepsHerOnAFloorInside) {
  const int level = GetParam();
  for (int way = 0; way < 8; ++way) {
    const float angle = static_cast<float>(way) * 45.f;
    SCOPED_TRACE("stick at " + std::to_string(static_cast<int>(angle)) + " degrees");
    startLevel(level);
    // The level's start with the controls in hand, whatever its opening scene would show first.
    find("Canvas/InstructionPanel")->SetShown(false);
    find("Canvas/Controls")->SetShown(true);
    frames(1);
    auto* stick = eng.FindComponent<platform::Joystick>();
    ASSERT_NE(stick, nullptr);
    engine::Node* she = &eng.FindComponent<game::ThirdPersonInput>()->node();
    ASSERT_TRUE(stick->SetAxes(std::sin(glm::radians(angle)), std::cos(glm::radians(angle))));
    for (int i = 0; i < 600; ++i) {
      frames(1);
      const glm::vec3 p = she->transform().position();
      ASSERT_TRUE(OnAFloorInside(p)) << "after " << i << " frames at " << p.x << ", " << p.y << ", " << p.z;
    }
    EXPECT_TRUE(she->Get<game::ThirdPersonController>()->isGrounded);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryWayFromTheStart, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& l) { return "Level" + std::to_string(l.param); });

class Stairs : public testing_support::GameFixture {};

// From the floor in front of the flight, straight at it: every line across its width goes up.
TEST_F(Stairs, SheGoesUpFromAnywhereAcrossTheirWidth) {
  for (float x : {-14.5f, -14.0f, -13.5f, -13.0f, -12.45f}) {
    SCOPED_TRACE("from x " + std::to_string(x));
    startLevel(2);
    find("Canvas/InstructionPanel")->SetShown(false);
    find("Canvas/Controls")->SetShown(true);
    engine::Node* mother = must("Mother");
    mother->transform().setPosition({x, 0.02f, 56.8f});
    mother->transform().setRotation(engine::LookRotation({0, 0, 1}));
    find("CameraRig")->Get<game::ThirdPersonCamera>()->SetMainTarget(mother);
    frames(2);
    ASSERT_TRUE(eng.FindComponent<platform::Joystick>()->SetAxes(0, 1));
    float highest = 0;
    for (int i = 0; i < 60 * 8 && highest < 3.5f; ++i) {
      frames(1);
      highest = std::max(highest, mother->transform().position().y);
    }
    EXPECT_GT(highest, 3.5f) << "she reached the upper floor";
  }
}

}  // namespace
}  // namespace locomotion_test
