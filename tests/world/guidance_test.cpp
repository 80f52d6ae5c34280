// The guidance arrow and the crawling walker, on a small floor with a wall across the way.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/navigation/navigation.h"
#include "support/game_fixture.h"
#include "support/nearest_polygon_check.h"
#include "world/Arrow.h"
#include "world/babymovement.h"

namespace world_test {
namespace {

// A 20 m floor with a wall along x = 0 from z -5 to 5: from the west side the way to the east
// side goes round one end of the wall.
constexpr const char* kYard = R"({"objects": [
  {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "BoxCollider", "size": [20, 0.2, 20]}]},
  {"name": "Wall", "position": [0, 1.5, 0], "components": [{"type": "BoxCollider", "size": [0.2, 3, 10]}]},
  {"name": "Goal", "position": [3, 0, 0]},
  {"name": "Anchor", "position": [-3, 1.2, 0]},
  {"name": "GuidanceArrow", "position": [-3, 1.2, 0], "components": [
     {"type": "PathAgent", "updatePosition": false},
     {"type": "Arrow", "Target": "Goal", "pos": "Anchor"}]},
  {"name": "W0", "position": [-6, 0, -6]}, {"name": "W1", "position": [-6, 0, 6]}, {"name": "W2", "position": [-8, 0, 0]},
  {"name": "Crawler", "position": [-6, 0, -6], "components": [
     {"type": "PathAgent", "speed": 2},
     {"type": "babymovement", "target": ["W0", "W1", "W2"]}]}
]})";

class Guidance : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(eng.LoadSceneText(kYard, "yard.json", "yard"));
    frames(1);
    ASSERT_TRUE(engine::NavMesh::available());
  }
  engine::Node* o(const char* name) { return eng.FindPath(name); }
};

TEST_F(Guidance, ArrowFacesTheNextCornerOfTheRouteNotTheTarget) {
  frames(2);
  engine::Node* arrow = o("GuidanceArrow");
  const glm::vec3 from = arrow->transform().position();
  const engine::NavRoute path = engine::NavMesh::PlanRoute(from, o("Goal")->transform().position());
  ASSERT_GE(path.corners.size(), 3u) << "the wall must bend the route";
  glm::vec3 corner = path.corners[1];
  glm::vec3 want = corner - from;
  want.y = 0;
  glm::vec3 facing = arrow->transform().forward();
  facing.y = 0;
  const float cosine = glm::dot(glm::normalize(want), glm::normalize(facing));
  EXPECT_GT(cosine, 0.995f) << "facing " << facing.x << "," << facing.z;
  EXPECT_LT(std::abs(glm::normalize(facing).x), 0.9f) << "not straight through the wall at the goal";
}

// Standing still it keeps facing the corner; turned away by something else, it faces it again the
// next frame.
TEST_F(Guidance, ArrowTurnedAwayFacesTheCornerAgain) {
  frames(2);
  engine::Transform& arrow = o("GuidanceArrow")->transform();
  const glm::quat facing = arrow.rotation();
  frames(3);
  EXPECT_EQ(arrow.rotation(), facing);
  arrow.setRotation(glm::angleAxis(2.f, glm::vec3(0, 1, 0)));
  frames(1);
  EXPECT_EQ(arrow.rotation(), facing);
}

TEST_F(Guidance, ArrowFollowsAMovingTarget) {
  o("Goal")->transform().setPosition({-3, 0, 6});  // now on the same side, straight ahead in +z
  frames(2);
  const glm::vec3 f = o("GuidanceArrow")->transform().forward();
  EXPECT_GT(f.z, 0.99f);
}

TEST_F(Guidance, ArrowCatchesUpWithItsAnchorHalfAUnitAFrame) {
  engine::Node* arrow = o("GuidanceArrow");
  o("Anchor")->transform().setPosition({-3, 1.2, 2});
  frames(1);
  EXPECT_NEAR(glm::distance(arrow->transform().position(), o("Anchor")->transform().position()), 1.5f, 1e-4f);
  frames(2);
  EXPECT_NEAR(glm::distance(arrow->transform().position(), o("Anchor")->transform().position()), 0.5f, 1e-4f);
  frames(1);
  EXPECT_EQ(arrow->transform().position(), o("Anchor")->transform().position());
  frames(5);
  EXPECT_EQ(arrow->transform().position(), o("Anchor")->transform().position()) << "it stays put once there";
}

TEST_F(Guidance, WalkerNeverChoosesTheWayPointItJustReached) {
  auto* walker = o("Crawler")->Get<game::babymovement>();
  std::vector<int> chosen{walker->currentpos};
  // Carry the walker to each chosen way-point, so every frame it has reached one.
  for (int i = 0; i < 60; ++i) {
    o("Crawler")->transform().setPosition(walker->target[static_cast<size_t>(walker->currentpos)]->transform().position());
    frames(1);
    if (walker->currentpos != chosen.back()) chosen.push_back(walker->currentpos);
    EXPECT_TRUE(walker->check);
  }
  EXPECT_GE(chosen.size(), 50u) << "a new way-point every frame it arrives";
  for (size_t i = 1; i < chosen.size(); ++i) EXPECT_NE(chosen[i], chosen[i - 1]);
  for (int w = 0; w < 3; ++w) EXPECT_NE(std::find(chosen.begin(), chosen.end(), w), chosen.end()) << w;
}

TEST_F(Guidance, WalkerWalksTheMeshToItsWayPoint) {
  auto* walker = o("Crawler")->Get<game::babymovement>();
  const int first = walker->currentpos;
  ASSERT_TRUE(runUntil([&] { return walker->currentpos != first; }, 20)) << "it reaches a way-point by itself";
  EXPECT_LT(walker->dist, game::babymovement::kReached);
}

TEST(Walker, WithTwoWayPointsItAlternates) {
  engine::Engine eng;
  testing_support::RegisterEverything();
  engine::SetLogEcho(false);
  ASSERT_TRUE(eng.LoadSceneText(R"({"objects": [{"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [5, 0, 0]},
      {"name": "W", "components": [{"type": "babymovement", "target": ["A", "B"]}]}]})",
                                "two.json", "two"));
  eng.Frame(1.f / 60);
  auto* w = eng.FindPath("W")->Get<game::babymovement>();
  int last = w->currentpos;
  for (int i = 0; i < 6; ++i) {
    eng.FindPath("W")->transform().setPosition(w->target[static_cast<size_t>(w->currentpos)]->transform().position());
    eng.Frame(1.f / 60);
    EXPECT_EQ(w->currentpos, 1 - last);
    last = w->currentpos;
  }
}

}  // namespace
}  // namespace world_test

namespace world_test {
namespace {

float YawOf(glm::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }

float YawGap(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.f);
  return d > 180.f ? 360.f - d : d;
}

class ArrowAtTheStart : public testing_support::GameFixture, public ::testing::WithParamInterface<int> {};

// She starts under the upper storey in every house level: the route she must walk starts on her
// own floor, and the arrow over her head faces its first corner.
TEST_P(ArrowAtTheStart, FacesTheFirstCornerOfTheWalkableRouteFromHerFeet) {
  startLevel(GetParam());
  frames(2);
  auto* arrow = eng.FindComponent<game::Arrow>();
  ASSERT_NE(arrow->Target, nullptr);
  const glm::vec3 feet = must("Mother")->transform().position();
  const engine::NavRoute route = engine::NavMesh::PlanRoute(feet, arrow->Target->transform().position());
  ASSERT_NE(route.status, engine::NavRoute::Status::Invalid);
  auto corner = std::find_if(route.corners.begin(), route.corners.end(),
                             [&](glm::vec3 c) { return glm::length(glm::vec2(c.x - feet.x, c.z - feet.z)) > 0.25f; });
  ASSERT_NE(corner, route.corners.end());
  EXPECT_LT(std::abs(corner->y - feet.y), 1.0f) << "the first corner lies on her floor";
  const glm::vec3 facing = arrow->transform().forward();
  EXPECT_LT(YawGap(YawOf(facing), YawOf(*corner - feet)), 20.f)
      << "arrow yaw " << YawOf(facing) << ", route yaw " << YawOf(*corner - feet);
}

// Walking the whole route to the level's first target in 5 cm steps, the route kept between
// steps gives the corners a fresh plan gives, at every step: on the same polygon and after
// crossing to the next one.
TEST_P(ArrowAtTheStart, KeptRouteMatchesAFreshPlanAllTheWay) {
  startLevel(GetParam());
  frames(2);
  auto* arrow = eng.FindComponent<game::Arrow>();
  ASSERT_NE(arrow->Target, nullptr);
  const glm::vec3 goal = arrow->Target->transform().position();
  const engine::NavRoute walk = engine::NavMesh::PlanRoute(must("Mother")->transform().position(), goal);
  ASSERT_GE(walk.corners.size(), 2u);
  engine::NavMesh::FollowedRoute kept;
  int steps = 0;
  for (size_t leg = 1; leg < walk.corners.size(); ++leg) {
    const glm::vec3 a = walk.corners[leg - 1], b = walk.corners[leg];
    const int n = std::max(1, static_cast<int>(glm::distance(a, b) / 0.05f));
    for (int i = 0; i < n; ++i, ++steps) {
      const glm::vec3 at = glm::mix(a, b, static_cast<float>(i) / static_cast<float>(n));
      const engine::NavRoute fresh = engine::NavMesh::PlanRoute(at, goal);
      const engine::NavRoute& followed = kept.plan(at, goal);
      ASSERT_EQ(followed.status, fresh.status) << "step " << steps;
      ASSERT_EQ(followed.corners, fresh.corners) << "step " << steps;
    }
  }
  EXPECT_GT(steps, 20);
}

// The house's mesh has stairs, storeys and many small polygons: wherever a point is asked about,
// it snaps where Detour's own search of the whole box puts it.
using HouseMesh = testing_support::GameFixture;

TEST_F(HouseMesh, SnapsWhereDetoursWideSearchDoes) {
  startLevel(2);
  const engine::navigation::NavMesh* mesh = eng.system<engine::NavigationSystem>().mesh();
  ASSERT_NE(mesh, nullptr);
  testing_support::ExpectSnapsAsDetourDoes(*mesh, 0.4f);
}

// A walker keeping its footing between moves through the house ends every move where one without
// it does.
TEST_F(HouseMesh, MovesWithAKeptFootingEndWhereFreshOnesDo) {
  startLevel(2);
  const engine::navigation::NavMesh* mesh = eng.system<engine::NavigationSystem>().mesh();
  ASSERT_NE(mesh, nullptr);
  engine::navigation::NavMesh::Footing footing;
  glm::vec3 at = must("Mother")->transform().position();
  for (int i = 0; i < 4000; ++i) {
    const float turn = 0.011f * static_cast<float>(i) + 0.6f * std::sin(0.04f * static_cast<float>(i));
    const glm::vec3 to = at + 0.1f * glm::vec3(std::sin(turn), 0, std::cos(turn));
    const glm::vec3 fresh = mesh->moveAlongSurface(at, to);
    const glm::vec3 next = mesh->moveAlongSurface(at, to, &footing);
    ASSERT_EQ(next, fresh) << "move " << i;
    at = next;
  }
}

INSTANTIATE_TEST_SUITE_P(HouseLevels, ArrowAtTheStart, ::testing::Values(2, 4, 5, 6, 7, 9, 10),
                         [](const ::testing::TestParamInfo<int>& l) { return "Level" + std::to_string(l.param); });

}  // namespace
}  // namespace world_test
