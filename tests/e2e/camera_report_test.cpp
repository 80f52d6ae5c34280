// What the camera shows while the player has control, measured by the headless camera report over
// whole levels played from the launch screen: her figure (or the cart) in sight, no solid cutting
// into the picture, the camera never inside her, and the way to go on screen.
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"
#include "engine/physics/physics.h"
#include "support/game_fixture.h"
#include "world/ThirdPersonCamera.h"

namespace {

// How the runs are played, and the share of frames each measure must reach in every level.
constexpr const char* kPilot = "--from-menu --by-sight";
struct Floor {
  const char* measure;
  double share;
};
// Every measure, the guidance too (the arrow, or the edge marker where the target is off screen),
// in every level, the shopping levels' cart view among them.
constexpr Floor kFloors[] = {
    {"bodyVisible", 0.99}, {"clearOfSolids", 0.99}, {"outsideHer", 0.99}, {"steady", 0.99}, {"guidance", 0.99},
};

class CameraReport : public testing_support::GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CameraReport, EveryMeasureHoldsThroughTheLevel) {
  const int level = GetParam();
  ASSERT_TRUE(eng.LoadSceneByIndex(0));
  std::ostringstream out, err;
  app::ScriptRunner runner(eng, out, err);
  app::AddHeadlessVerbs(runner);
  ASSERT_TRUE(runner.runLine("camera report on", 1)) << err.str();
  ASSERT_TRUE(runner.runLine("autoplay " + std::to_string(level) + " " + kPilot, 2)) << err.str();
  out.str("");
  ASSERT_TRUE(runner.runLine("print camera report", 3)) << err.str();
  std::istringstream lines(out.str());
  std::string line;
  bool seen = false;
  while (std::getline(lines, line)) {
    const nlohmann::json report = nlohmann::json::parse(line);
    if (!report.contains("level") || report["level"] != level) continue;
    seen = true;
    EXPECT_GT(report["frames"].get<long>(), 30) << "frames with her in the player's hands";
    for (const Floor& f : kFloors) {
      EXPECT_GE(report[f.measure].get<double>(), f.share) << f.measure << " in level " << level << ": " << line;
      RecordProperty(f.measure, std::to_string(report[f.measure].get<double>()));
    }
    std::cout << line << "\n";
  }
  EXPECT_TRUE(seen) << "no report for level " << level << ":\n" << out.str();
}

// The measure itself: a camera held in a wall or in her is counted as such, and the follow camera,
// let go again, is counted clear.
class CameraReportOfAHeldCamera : public testing_support::GameFixture {
 protected:
  void run(const std::string& line) { ASSERT_TRUE(runner.runLine(line, 1)) << line << ": " << err.str(); }
  nlohmann::json report() {
    out.str("");
    run("print camera report");
    return nlohmann::json::parse(out.str());
  }
  std::ostringstream out, err;
  app::ScriptRunner runner{eng, out, err};
};

TEST_F(CameraReportOfAHeldCamera, CountsAWallInThePictureAndACameraInsideHer) {
  ASSERT_TRUE(eng.LoadSceneByIndex(0));
  app::AddHeadlessVerbs(runner);
  for (const char* line :
       {"pref set selected int 2", "load \"main game\"", "frames 5", "tap Canvas/InstructionPanel/Card/ins_ok",
        "seconds 9", "tap Canvas/DialogueBar/OK", "frames 30"})
    run(line);
  auto* follow = eng.FindComponent<game::ThirdPersonCamera>();
  ASSERT_NE(follow, nullptr);
  engine::Node& her = *follow->currentTarget;
  engine::Transform& rig = follow->transform();
  const glm::vec3 chest = her.transform().position() + glm::vec3(0, 1.2f, 0);
  // The nearest wall about her, and a place just inside it, looking back at her.
  engine::Physics::RayHit nearest;
  nearest.distance = 1e9f;
  glm::vec3 towards{0};
  for (glm::vec3 d : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
    engine::Physics::RayHit hit;
    if (engine::Physics::CastRay(chest, d, 20, engine::LayerMask::kEverything, &hit) && hit.distance < nearest.distance) {
      nearest = hit;
      towards = d;
    }
  }
  ASSERT_LT(nearest.distance, 20) << "a wall about her";
  follow->setEnabled(false);

  struct Case {
    const char* what;
    glm::vec3 at, looking;
    const char* fails;
    const char* holds;
  };
  const Case cases[] = {
      {"in a wall", nearest.point + towards * 0.05f, -towards, "clearOfSolids", "outsideHer"},
      {"in her chest", chest, towards, "outsideHer", "clearOfSolids"},
      {"looking away from her, clear of all", chest - towards * 1.0f, -towards, "bodyVisible", "outsideHer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig.setPositionAndRotation(c.at, engine::LookRotation(c.looking));
    run("camera report clear");
    run("camera report on");
    run("frames 10");
    run("camera report off");
    const nlohmann::json r = report();
    EXPECT_EQ(r["frames"], 10) << r;
    EXPECT_EQ(r[c.fails], 0.0) << r;
    EXPECT_EQ(r[c.holds], 1.0) << r;
  }
  follow->setEnabled(true);
  run("frames 30");
  run("camera report clear");
  run("camera report on");
  run("frames 60");
  const nlohmann::json r = report();
  for (const char* measure : {"bodyVisible", "clearOfSolids", "outsideHer", "steady"})
    EXPECT_EQ(r[measure], 1.0) << measure << r;
  EXPECT_FALSE(runner.runLine("camera report maybe", 2));
  EXPECT_NE(err.str().find("usage: camera report on|off|clear"), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(Levels, CameraReport, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& l) { return "Level" + std::to_string(l.param); });

}  // namespace
