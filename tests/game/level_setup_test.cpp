// The levels' set-ups are rows of the main game's scene: what a level shows and where the arrow
// leads come from its row, read here from the real scene, and a changed row changes the level.
#include "support/game_fixture.h"

#include <fstream>
#include <sstream>

#include "engine/animation/animation.h"
#include "game/gamemanager.h"
#include "shell/userdata.h"
#include "world/Arrow.h"
#include "world/ThirdPersonCamera.h"

namespace {

using game::gamemanager;

class LevelSetups : public testing_support::GameFixture {
 protected:
  gamemanager* gm() { return eng.FindComponent<gamemanager>(); }
  engine::Node* arrowTarget() { return eng.FindComponent<game::Arrow>()->Target; }

  // The main game's file with `change` applied to its level manager, loaded for `level`.
  template <class Change>
  void startChangedLevel(int level, Change change) {
    std::ifstream in(engine::Resources::AssetRoot() / "scenes" / "main_game.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text.str());
    for (auto& c : doc["objects"][0]["components"])
      if (c["type"] == "gamemanager") change(c);
    placePersistentServices();
    platform::SavedKeys::SetInt("selected", level);
    ASSERT_TRUE(eng.LoadSceneText(doc.dump(), "changed_main_game.json", "main game"));
    frames(1);
  }
};

// What every level's start does, whatever its row says: the instruction is up, the one player
// of the place the level is played in is active and followed, the arrow leads to a place of that
// same building, and only the level's own zones stand.
TEST_F(LevelSetups, EveryLevelStartsWithItsInstructionItsPlayerItsArrowAndOnlyItsZones) {
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    startLevel(level);
    EXPECT_TRUE(active("Canvas/InstructionPanel"));
    EXPECT_FALSE(text("Canvas/InstructionPanel/Card/ins_message").empty());
    const bool inShop = active("ShopMother");
    EXPECT_NE(inShop, active("Mother")) << "exactly one player";
    auto* cam = find("CameraRig")->Get<game::ThirdPersonCamera>();
    EXPECT_EQ(cam->target, find(inShop ? "ShopMother" : "Mother"));
    engine::Node* target = arrowTarget();
    ASSERT_NE(target, nullptr);
    // Level 8 is played on the online store's panel: its arrow rests on the baby it hides.
    if (level != 8) {
      EXPECT_TRUE(target->shownInTree()) << target->path();
    }
    // The shop lies south of the house (z 10 to 36 against 56 to 76).
    EXPECT_EQ(inShop, target->transform().position().z < 46.0f) << target->path() << " lies in the other building";
    for (int other = 1; other <= 10; ++other)
      EXPECT_EQ(active("Zones/Level" + std::to_string(other)), other == level) << "zones of level " << other;
    // The marker the arrow leads to has its zones standing there from the start.
    if (target->parent() == find("TargetPoints")) {
      EXPECT_TRUE(active("Zones/Level" + std::to_string(level) + "/" + target->name)) << target->path();
    }
  }
}

// The row is the level's set-up: moving level 7's marker and arrow in the file moves them in the
// game, and its actors, placement and clip follow the row too.
TEST_F(LevelSetups, AChangedRowChangesWhatTheLevelShowsAndWhereTheArrowPoints) {
  startChangedLevel(7, [](nlohmann::ordered_json& gm) {
    auto& row = gm["levelsetups"][6];
    row["show"] = {"TargetPoints/Marker3", "Characters/Actor3_Harry"};
    row["arrow"] = "Characters/Actor3_Harry";
    row["instruction"] = "Find the milk";
    row["placements"] = {{{"object", "Characters/Actor3_Harry"}, {"position", {-20, 0, 60}}, {"rotation", {0, 90, 0}}}};
    row["clips"] = {{{"object", "Characters/Actor3_Harry"}, {"clip", "Writing"}}};
  });
  EXPECT_TRUE(find("TargetPoints/Marker3")->shownSelf());
  EXPECT_FALSE(find("TargetPoints/Marker8")->shownSelf()) << "the old row's marker stays hidden";
  EXPECT_EQ(arrowTarget(), find("Characters/Actor3_Harry"));
  EXPECT_EQ(text("Canvas/InstructionPanel/Card/ins_message"), "Find the milk");
  const glm::vec3 at = find("Characters/Actor3_Harry")->transform().position();
  EXPECT_NEAR(glm::distance(at, glm::vec3(-20, 0, 60)), 0, 1e-3);
  EXPECT_TRUE(find("Characters/Actor3_Harry")->Get<engine::Animation>()->IsPlaying("Writing"));
}

TEST_F(LevelSetups, ARowThatPlacesOrAnimatesNothingIsRefusedNamingTheField) {
  for (const char* key : {"placements", "clips"}) {
    std::ifstream in(engine::Resources::AssetRoot() / "scenes" / "main_game.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text.str());
    auto& row = doc["objects"][0]["components"][0]["levelsetups"][2];
    row[key] = {{{"object", nullptr}}};
    engine::LogCapture errors;
    EXPECT_FALSE(eng.LoadSceneText(doc.dump(), "changed_main_game.json", "main game")) << key;
    std::string line;
    for (const auto& l : errors.lines())
      if (l.level == engine::LogLevel::Error) line += l.text;
    EXPECT_NE(line.find("changed_main_game.json"), std::string::npos) << line;
    EXPECT_NE(line.find("\"GameManager\""), std::string::npos) << line;
    EXPECT_NE(line.find("gamemanager.levelsetups"), std::string::npos) << line;
    EXPECT_NE(line.find("entry 2"), std::string::npos) << line;
  }
}

// The launch seeds the first-run limits before the main game is ever loaded, and the shell may
// not reach the game's rows: the two must agree, or a repaired limit would differ from a fresh one.
TEST_F(LevelSetups, TheLaunchSeedsTheFirstRunLimitsOfTheRows) {
  startLevel(1);
  game::SeedFirstRun();
  const auto& rows = gm()->levelsetups;
  ASSERT_EQ(rows.size(), 10u);
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(platform::SavedKeys::GetFloat("time" + std::to_string(i + 1)), rows[i].firstRunLimit) << "level " << i + 1;
}

}  // namespace
