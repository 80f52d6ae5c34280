// Agents on a floor split by a wall that leaves a way round at its east end (x > 4).
#include "fixture.h"

namespace navigation_components_test {
namespace {

constexpr glm::vec3 kSouth{-5, 0, -5};
constexpr glm::vec3 kNorth{-5, 0, 5};
// The wall is 14 wide and centred on x = -3, so it runs from -10, the edge of the floor, to 4. The
// way round is between 4 and 10.
constexpr float kWallEndX = 4.f;

// The floor slab is centred at -0.1 and 0.2 thick, which puts its top at y = 0. The entries of
// extra are added after the floor and the wall.
json room(const json& extra) {
  json objects = json::array({slab("Floor", {0, -0.1f, 0}, {20, 0.2f, 20}), slab("Wall", {-3, 1, 0}, {14, 2, 0.4f})});
  for (auto& o : extra) objects.push_back(o);
  return objects;
}

TEST_F(NavFixture, SteeringAgentPointsAtTheNextCornerAndStaysPut) {
  const glm::vec3 floating{kSouth.x, 1.2f, kSouth.z};
  load(room(json::array({agentObject("Arrow", floating, {{"updatePosition", false}})})));
  engine::PathAgent* arrow = agent("Arrow");
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(arrow->SetDestination(kNorth));  // every frame, as the guidance arrow does
    frames(1);
  }
  ASSERT_TRUE(arrow->hasPath());
  // Three corners are the least for a bend: the start, one turn and the goal.
  ASSERT_GE(arrow->pathCorners().size(), 3u) << "the route bends round the wall";
  EXPECT_EQ(arrow->steeringTarget(), arrow->pathCorners()[1]);
  EXPECT_GT(arrow->steeringTarget().x, kWallEndX) << "it points to the wall's end, not through the wall";
  EXPECT_GT(flatDistance(arrow->steeringTarget(), kNorth), 5.f);
  EXPECT_EQ(arrow->transform().position(), floating) << "a steering agent never moves its object";

  // Carried to the far side of the wall, it plans from where it now floats.
  arrow->transform().setPosition({-5, 1.2f, 2});
  // At z = 2 the agent is past the wall, whose face is at z = 0.2, so the way is straight and the
  // next corner is the goal itself. No frame runs in between, so the new route must be ready when
  // the call returns.
  ASSERT_TRUE(arrow->SetDestination(kNorth));
  EXPECT_LT(flatDistance(arrow->steeringTarget(), kNorth), 0.1f);
}

struct WalkCase {
  const char* name;
  float stoppingDistance;
};

class WalkingAgent : public NavFixture, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkingAgent, WalksRoundTheWallAndStopsAtTheStoppingDistance) {
  load(room(
      json::array({agentObject("Baby", kSouth, {{"speed", 2}, {"stoppingDistance", GetParam().stoppingDistance}})})));
  engine::PathAgent* baby = agent("Baby");
  ASSERT_TRUE(baby->SetDestination(kNorth));
  EXPECT_EQ(baby->steeringTarget(), baby->pathCorners()[1]);
  auto& t = baby->transform();
  // Twenty seconds at speed 2 allow 40 units, while the way round is about 21, so the agent has
  // time to arrive and settle.
  for (int i = 0; i < 60 * 20; ++i) {
    frames(1);
    const glm::vec3 p = t.position();
    // The wall reaches 0.2 either side of z = 0. A step is about 0.033 at this speed, so the agent
    // cannot jump the band unseen.
    if (std::abs(p.z) < 0.3f) {
      ASSERT_GT(p.x, kWallEndX) << "crossed the wall at frame " << i;
    }
  }
  const glm::vec3 rest = t.position();
  EXPECT_NEAR(flatDistance(rest, kNorth), GetParam().stoppingDistance, 0.1f);
  EXPECT_NEAR(baby->remainingDistance(), GetParam().stoppingDistance, 0.1f);
  EXPECT_EQ(baby->velocity(), glm::vec3(0.f));
  EXPECT_LT(t.forward().x, -0.5f) << "facing its last leg, westwards";
  frames(60);
  // Exact equality over another second shows that a resting agent does not creep.
  EXPECT_EQ(t.position(), rest);
}

INSTANTIATE_TEST_SUITE_P(Stops, WalkingAgent,
                         ::testing::Values(WalkCase{"at_the_goal", 0.f}, WalkCase{"short_of_it", 1.f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(NavFixture, AgentsFreezeAtTimeScaleZeroAndStopWhenToldTo) {
  load(room(json::array({agentObject("Baby", kSouth, json::object())})));
  engine::PathAgent* baby = agent("Baby");
  ASSERT_TRUE(baby->SetDestination(kNorth));
  const glm::vec3 start = baby->transform().position();
  engine::Time::setTimeScale(0);
  frames(60);
  EXPECT_EQ(baby->transform().position(), start);
  // The time scale is set through a static call and not on this fixture's engine, so it is put
  // back before the steps that need time to pass.
  engine::Time::setTimeScale(1);
  baby->isStopped = true;
  frames(60);
  EXPECT_EQ(baby->transform().position(), start);
  EXPECT_TRUE(baby->hasPath()) << "stopping keeps the route";
  baby->isStopped = false;
  // No new destination is given, so the agent must move on along the route it kept.
  frames(30);
  EXPECT_GT(flatDistance(baby->transform().position(), start), 0.5f);
}

}  // namespace
}  // namespace navigation_components_test
