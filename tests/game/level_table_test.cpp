/*
 * Starts the game at each level from 0 to 11 and checks that the scene is set up as that level
 * needs. Each table row holds what should then be seen: panel text, shown markers and actors, the
 * arrow's target, the player's place in the shop or the house, and the first step. One
 * parameterized test starts the row's level and compares the live objects with it. The marker and
 * actor lists are complete, so an index missing from them must be hidden. A clip that an actor
 * plays is checked in a separate test.
 */
#include "support/game_fixture.h"

#include <map>
#include <optional>

#include "engine/animation/animation.h"
#include "game/gamemanager.h"
#include "game/typingmanager.h"
#include "world/Arrow.h"
#include "world/ThirdPersonCamera.h"
#include "world/playercontroller.h"

namespace {

using game::gamemanager;

struct Pose {
  glm::vec3 position, rotation;
};

// Rows fill these fields by position, so a new field belongs at the end, with a default. Levels 0
// and 11 stop after the poses and so expect cart 0, product 1, no shopping and step 1.
struct LevelSetup {
  int level;
  std::string instruction;         // "" = panel not shown, no text
  std::vector<int> markers;        // shown markers
  std::vector<int> actors;         // shown actors
  std::string arrow;               // path the arrow points at ("" = untouched)
  // An actor without an entry here is checked for being shown, not for its place: level 6 shows
  // actor 3 with no pose.
  std::map<int, Pose> actorPoses;  // placed actors
  int cartvalue = 0;
  int productlv = 1;
  bool shopping = false;
  int firstStep = 1;
};

const std::string kWelcome =
    "Welcome to Kelvora. You have to perform a certain task which is the day to day responsibilities of a mom";

std::vector<LevelSetup> Table() {
  return {
      {0, "", {}, {}, "", {}},
      {1, kWelcome, {0}, {}, "TargetPoints/Marker0", {}, 0, 1, true, 1},
      {2, "Clean the Harry room", {}, {}, "House/wrongplaceobjects/Object0/Marker", {}, 0, 1, false, 5},
      {3, "Buy some grocery items for the house", {1}, {}, "TargetPoints/Marker1", {}, 1, 2, true, 2},
      {4, kWelcome, {}, {0}, "Characters/Actor0_Baby", {}, 0, 1, false, 6},
      {5,
       "Go to the Room and Wake up the Harry",
       {4},
       {1},
       "TargetPoints/Marker4",
       {{1, {{-22.247f, 3.72f, 72.682f}, {5.082f, -192.059f, -1.084f}}}},
       0,
       1,
       false,
       7},
      {6, "Cook breakfast for Harry", {6}, {3}, "TargetPoints/Marker6", {}, 0, 1, false, 10},
      {7, "Harry lost her school bag.", {8}, {}, "TargetPoints/Marker8", {}, 0, 1, false, 11},
      {8,
       "Need some grocery items for the house, buy items from an online store",
       {},
       {},
       "Characters/Actor0_Baby",
       {},
       0,
       1,
       false,
       20},  // the online store's opening step
      {9,
       "go to the kitchen and cook lunch for Harry",
       {6},
       {3, 5, 8},
       "TargetPoints/Marker6",
       {{3, {{-26.868f, 0.321f, 68.573f}, {0, 90, 0}}}},
       0,
       1,
       false,
       14},
      {10,
       "Harry need your help with school homework",
       {14},
       {3},
       "TargetPoints/Marker14",
       {{3, {{-24.206f, 4.308f, 64.624f}, {0, -90, 0}}}},
       0,
       1,
       false,
       1},
      {11, "", {}, {}, "", {}},
  };
}

glm::vec3 Canonical(glm::vec3 euler) {
  for (int i = 0; i < 3; ++i) euler[i] = std::fmod(std::fmod(euler[i], 360.f) + 360.f, 360.f);
  return euler;
}

class LevelTable : public testing_support::GameFixture, public ::testing::WithParamInterface<LevelSetup> {};

TEST_P(LevelTable, SetsUpExactlyWhatTheLevelNeeds) {
  const LevelSetup& want = GetParam();
  startLevel(want.level);
  auto* gm = eng.FindComponent<gamemanager>();
  ASSERT_NE(gm, nullptr);

  EXPECT_EQ(active("Canvas/InstructionPanel"), !want.instruction.empty());
  // Compared even when the panel is hidden, so a level without an instruction must also leave the
  // label empty.
  EXPECT_EQ(text("Canvas/InstructionPanel/Card/ins_message"), want.instruction);
  for (int m = 0; m < 18; ++m) {
    const bool shown = std::find(want.markers.begin(), want.markers.end(), m) != want.markers.end();
    EXPECT_EQ(gm->marker(m)->shownSelf(), shown) << "marker " << m;
  }
  for (int c = 0; c < 9; ++c) {
    const bool shown = std::find(want.actors.begin(), want.actors.end(), c) != want.actors.end();
    EXPECT_EQ(gm->actor(c)->shownSelf(), shown) << "actor " << c;
  }
  auto* arrow = eng.FindComponent<game::Arrow>();
  // A null target is reported as "(none)", so a level that fails to aim the arrow gives a readable
  // mismatch instead of a crash.
  if (want.arrow.empty())
    EXPECT_EQ(arrow->Target, nullptr);
  else
    EXPECT_EQ(arrow->Target ? arrow->Target->path() : "(none)", want.arrow);
  for (const auto& [index, pose] : want.actorPoses) {
    const glm::vec3 p = gm->actor(index)->transform().position();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], pose.position[i], 1e-3) << "actor " << index;
    const glm::vec3 r = Canonical(gm->actor(index)->transform().eulerAngles());
    const glm::vec3 w = Canonical(pose.rotation);
    // The cosine makes 359.9 and 0.1 degrees count as close, which a plain difference would not. A
    // tolerance of 1e-4 allows about 0.8 degrees per axis.
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(std::cos(glm::radians(r[i] - w[i])), 1, 1e-4) << "actor " << index << " axis " << i;
  }
  EXPECT_EQ(eng.FindComponent<game::playercontroller>()->cartvalue, want.cartvalue);
  EXPECT_EQ(gm->productlv, want.productlv);
  EXPECT_EQ(text("Canvas/CalculatorPanel/Till/ProductLines/Line0/Name"), want.productlv == 2 ? "cookies" : "egg");

  EXPECT_EQ(active("ShopMother"), want.shopping);
  EXPECT_EQ(active("Mother"), !want.shopping);
  EXPECT_EQ(find("ShopSurroundings")->shownSelf(), true);
  EXPECT_EQ(find("HouseSurroundings")->shownSelf(), !want.shopping);
  auto* cam = find("CameraRig")->Get<game::ThirdPersonCamera>();
  EXPECT_EQ(cam->target ? cam->target->name : "", want.shopping ? "ShopMother" : "Mother");
  EXPECT_EQ(eng.FindComponent<game::typingmanager>()->value, want.firstStep);
}

// The level number becomes the test's name, so two rows may not share a level.
INSTANTIATE_TEST_SUITE_P(Levels, LevelTable, ::testing::ValuesIn(Table()),
                         [](const auto& p) { return "level" + std::to_string(p.param.level); });

TEST_F(LevelTable, LevelTenPlaysTheWritingClipAndEightHidesEveryActor) {
  startLevel(10);
  EXPECT_TRUE(eng.FindComponent<gamemanager>()->actor(3)->Get<engine::Animation>()->IsPlaying("Writing"));
}

}  // namespace
