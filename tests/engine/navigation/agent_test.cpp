/*
 * Sends agents through the fixture's house and checks the planned route, the next corner to steer
 * for and where they stop. setDestination plans on the mesh and says whether there is a path;
 * update then advances the agent by one frame along it. Some tests turn the agent's own movement
 * off and look at the plan alone, others walk until arrival and examine the trail. The mesh is
 * handed to both calls each time.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/navigation/agent.h"
#include "house_fixture.h"

namespace engine::navigation {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AgentInHouse : public navtest::HouseMeshSuite {
 protected:
  // Steps until the agent arrives (or the time runs out); returns every position it passed.
  static std::vector<glm::vec3> walk(Agent& agent, float seconds) {
    std::vector<glm::vec3> trail{agent.position()};
    // The time limit keeps a stuck agent from looping forever, so callers must check arrived()
    // themselves. Sixty seconds allow about 3600 steps.
    for (float t = 0; t < seconds && !agent.arrived(); t += kFrame) {
      agent.update(kFrame, mesh());
      trail.push_back(agent.position());
    }
    return trail;
  }
};

Agent standingAgent(glm::vec3 at) {
  Agent agent(at);
  // With this off, update leaves the position alone and the test places the agent itself.
  agent.settings().updatePosition = false;
  return agent;
}

TEST_F(AgentInHouse, SteeringTargetIsTheNextCornerNotTheGoal) {
  Agent arrow = standingAgent(navtest::kGroundWest);
  ASSERT_TRUE(arrow.setDestination(mesh(), navtest::kGroundEast));
  const glm::vec3 target = arrow.steeringTarget();
  // Three checks pin the corner: it is far from the goal, near the wall in x and beyond the wall's
  // end in z.
  EXPECT_GT(glm::distance(target, navtest::kGroundEast), 5.0f);
  EXPECT_NEAR(target.x, navtest::kDividingWallX, 1.0f);
  EXPECT_GT(target.z, navtest::kDividingWallEndZ);

  // Once placed past the wall end, the route no longer bends and the goal itself is next.
  arrow.setPosition({25, 0, 32});
  // Plans again, because the earlier route started from the other side of the wall.
  ASSERT_TRUE(arrow.setDestination(mesh(), navtest::kGroundEast));
  EXPECT_LT(glm::distance(arrow.steeringTarget(), navtest::kGroundEast), 0.1f);
}

TEST_F(AgentInHouse, AgentSetNotToMovePlansButKeepsItsPosition) {
  Agent arrow = standingAgent(navtest::kGroundWest + glm::vec3(0, 1.2f, 0));  // floating over the floor
  ASSERT_TRUE(arrow.setDestination(mesh(), navtest::kUpperWest));
  const glm::vec3 firstTarget = arrow.steeringTarget();
  for (int frame = 0; frame < 120; ++frame) arrow.update(kFrame, mesh());

  // The height of 1.2 above the floor must survive too: planning finds the mesh below without
  // pulling the agent down to it.
  EXPECT_EQ(arrow.position(), navtest::kGroundWest + glm::vec3(0, 1.2f, 0));
  EXPECT_EQ(arrow.velocity(), glm::vec3(0));
  EXPECT_TRUE(arrow.hasPath());
  EXPECT_TRUE(arrow.path().complete);
  EXPECT_EQ(arrow.steeringTarget(), firstTarget);
  // The way to the upper floor is longer than the straight line, so the distance has to be
  // measured along the route.
  EXPECT_GT(arrow.remainingDistance(), glm::distance(navtest::kGroundWest, navtest::kUpperWest));
}

struct Walk {
  const char* name;
  glm::vec3 start, goal;
  float stoppingDistance;
};

class AgentWalks : public AgentInHouse, public ::testing::WithParamInterface<Walk> {};

TEST_P(AgentWalks, ToItsGoalAndStopsWithinStoppingDistance) {
  const Walk& w = GetParam();
  Agent agent(w.start);
  agent.settings().stoppingDistance = w.stoppingDistance;
  ASSERT_TRUE(agent.setDestination(mesh(), w.goal));
  const std::vector<glm::vec3> trail = walk(agent, 60.0f);

  ASSERT_TRUE(agent.arrived()) << "still " << agent.remainingDistance() << " m to go";
  EXPECT_TRUE(agent.path().complete);
  EXPECT_LE(agent.remainingDistance(), w.stoppingDistance + 0.01f);
  // Checked from both sides, so stopping too early fails as well as running on. With a stopping
  // distance of 0.5 the agent must end 0.4 to 0.6 from the goal.
  EXPECT_NEAR(glm::distance(agent.position(), w.goal), w.stoppingDistance, 0.1f);
  for (const glm::vec3& p : trail) {
    if (p.y < 1.0f && p.z < navtest::kDividingWallEndZ) {  // the wall stands on the ground floor only
      EXPECT_GT(std::abs(p.x - navtest::kDividingWallX), 0.2f) << "walked into the wall at z " << p.z;
    }
  }

  const glm::vec3 stoppedAt = agent.position();
  // Updates after arrival must not let the agent creep closer or keep a leftover velocity.
  for (int frame = 0; frame < 30; ++frame) agent.update(kFrame, mesh());
  EXPECT_EQ(agent.position(), stoppedAt);
  EXPECT_EQ(agent.velocity(), glm::vec3(0));
}

INSTANTIATE_TEST_SUITE_P(Routes, AgentWalks,
                         ::testing::Values(Walk{"AroundTheWall", navtest::kGroundWest, navtest::kGroundEast, 0.5f},
                                           Walk{"UpTheRamp", navtest::kGroundWest, navtest::kUpperWest, 0.0f},
                                           Walk{"DownTheRamp", navtest::kUpperWest, navtest::kGroundEast, 1.0f}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(AgentInHouse, AgentHeadingForUnreachableGoalStopsAtTheNearestPoint) {
  Agent agent(navtest::kGroundWest);
  // Planning succeeds even though the store room cannot be reached; the path is merely marked as
  // not complete.
  ASSERT_TRUE(agent.setDestination(mesh(), navtest::kInsideStoreRoom));
  EXPECT_FALSE(agent.path().complete);
  walk(agent, 60.0f);
  ASSERT_TRUE(agent.arrived());
  // Measured against the last corner of the path, since the goal itself stays out of reach.
  EXPECT_LT(glm::distance(agent.position(), agent.path().corners.back()), 0.1f);
}

TEST_F(AgentInHouse, DestinationOffTheMeshLeavesNoPath) {
  Agent agent(navtest::kGroundWest);
  ASSERT_TRUE(agent.setDestination(mesh(), navtest::kGroundEast));
  // The failed request also drops the route from the line before, so the agent does not walk on to
  // its old goal.
  EXPECT_FALSE(agent.setDestination(mesh(), {60, 0, 60}));
  EXPECT_FALSE(agent.hasPath());
  agent.update(kFrame, mesh());
  EXPECT_EQ(agent.position(), navtest::kGroundWest);
  // Without a path the steering target is the agent's own position, which gives a caller no
  // direction to move in.
  EXPECT_EQ(agent.steeringTarget(), navtest::kGroundWest);
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

}  // namespace
}  // namespace engine::navigation
