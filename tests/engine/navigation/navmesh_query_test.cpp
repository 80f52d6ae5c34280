#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/navigation/navmesh.h"
#include "house_fixture.h"
#include "support/nearest_polygon_check.h"

namespace engine::navigation {
namespace {

using HouseQueries = navtest::HouseMeshSuite;

struct FloorRoute {
  const char* name;
  glm::vec3 start, goal;
};

class RouteBetweenFloors : public HouseQueries, public ::testing::WithParamInterface<FloorRoute> {};

TEST_P(RouteBetweenFloors, GoesByTheRamp) {
  const auto path = mesh().findPath(GetParam().start, GetParam().goal);
  ASSERT_TRUE(path.has_value());
  ASSERT_TRUE(path->complete);
  ASSERT_GE(path->corners.size(), 3u);
  EXPECT_LT(glm::distance(path->corners.front(), GetParam().start), 0.1f);
  EXPECT_LT(glm::distance(path->corners.back(), GetParam().goal), 0.1f);

  // The floors change exactly where the route is on the ramp: every corner between them is on it.
  for (const glm::vec3& c : path->corners) {
    if (c.y > 0.2f && c.y < 2.8f) {
      EXPECT_GT(c.x, navtest::kRampWestX) << "between floors off the ramp at " << c.x << "," << c.y << "," << c.z;
    }
  }
  const bool usesRamp = std::any_of(path->corners.begin(), path->corners.end(),
                                    [](const glm::vec3& c) { return c.x > navtest::kRampWestX; });
  EXPECT_TRUE(usesRamp);
}

INSTANTIATE_TEST_SUITE_P(Directions, RouteBetweenFloors,
                         ::testing::Values(FloorRoute{"Up", navtest::kGroundWest, navtest::kUpperWest},
                                           FloorRoute{"Down", navtest::kUpperWest, navtest::kGroundWest}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(HouseQueries, RouteAroundWallBendsAtItsEnd) {
  const auto path = mesh().findPath(navtest::kGroundWest, navtest::kGroundEast);
  ASSERT_TRUE(path && path->complete);
  ASSERT_GE(path->corners.size(), 4u);  // start, round the wall end (two corners), goal
  for (std::size_t i = 1; i + 1 < path->corners.size(); ++i) {
    EXPECT_GE(path->corners[i].z, navtest::kDividingWallEndZ - 0.01f);
    EXPECT_NEAR(path->corners[i].x, navtest::kDividingWallX, 1.0f);
  }
  EXPECT_GT(path->length(), 2.0f * (navtest::kDividingWallEndZ - navtest::kGroundWest.z));
}

TEST_F(HouseQueries, UnreachableGoalGivesIncompletePathToNearestPoint) {
  const auto path = mesh().findPath(navtest::kGroundWest, navtest::kInsideStoreRoom);
  ASSERT_TRUE(path.has_value());
  EXPECT_FALSE(path->complete);
  ASSERT_FALSE(path->corners.empty());
  const glm::vec3 end = path->corners.back();
  EXPECT_GT(glm::distance(end, navtest::kInsideStoreRoom), 2.0f);
  // It stops outside the room's walls, as near as the start's side of the house allows.
  const bool outside = end.x < 2.0f || end.x > 8.0f || end.z < 12.0f || end.z > 18.0f;
  EXPECT_TRUE(outside) << end.x << "," << end.z;
  EXPECT_LT(glm::distance(end, navtest::kInsideStoreRoom), 4.0f);
}

TEST_F(HouseQueries, PointsFarFromTheMeshGiveNothing) {
  const glm::vec3 outside{60, 0, 60};
  EXPECT_FALSE(mesh().closestPoint(outside).has_value());
  EXPECT_FALSE(mesh().findPath(navtest::kGroundWest, outside).has_value());
  EXPECT_FALSE(mesh().findPath(outside, navtest::kGroundWest).has_value());
  EXPECT_EQ(mesh().moveAlongSurface(outside, navtest::kGroundWest), outside);
}

TEST_F(HouseQueries, MovingAlongSurfaceStopsAtWallsAndFollowsTheRamp) {
  const glm::vec3 stopped = mesh().moveAlongSurface({15, 0, 10}, {25, 0, 10});
  EXPECT_LT(stopped.x, navtest::kDividingWallX - 0.1f);
  EXPECT_GT(stopped.x, 19.0f);

  // Half way up the ramp the surface is half way up.
  const glm::vec3 onRamp = mesh().moveAlongSurface({38, 0, 9}, {38, 0, 14});
  EXPECT_NEAR(onRamp.z, 14.0f, 0.01f);
  EXPECT_NEAR(onRamp.y, 1.5f, 0.1f);
}

// A walker keeping its footing between moves ends every move where one without it does: across
// the floor, into walls and up and down the ramp.
TEST_F(HouseQueries, MovesWithAKeptFootingEndWhereFreshOnesDo) {
  NavMesh::Footing footing;
  glm::vec3 at{30, 0, 4};
  int kept = 0;
  for (int i = 0; i < 3000; ++i) {
    const float turn = 0.013f * static_cast<float>(i) + 0.4f * std::sin(0.05f * static_cast<float>(i));
    const glm::vec3 to = at + 0.12f * glm::vec3(std::sin(turn), 0, std::cos(turn));
    if (footing.polygon != 0 && footing.at == at) ++kept;
    const glm::vec3 fresh = mesh().moveAlongSurface(at, to);
    const glm::vec3 next = mesh().moveAlongSurface(at, to, &footing);
    ASSERT_EQ(next, fresh) << "move " << i << " from " << at.x << "," << at.y << "," << at.z;
    at = next;
  }
  EXPECT_GT(kept, 2000);
}

TEST_F(HouseQueries, SnapsWhereDetoursWideSearchDoes) { testing_support::ExpectSnapsAsDetourDoes(mesh(), 0.5f); }

// She wanders to and fro across the route to the upper floor: the route kept between steps (its
// polygons, its turns past the first) gives at every step the corners a full pull along the same
// polygons gives, and the kept turns do serve on many steps.
TEST_F(HouseQueries, KeptRouteGivesTheCornersOfAFullPullAtEveryStep) {
  const auto route = mesh().findPath(navtest::kGroundWest, navtest::kUpperWest);
  ASSERT_TRUE(route && route->corners.size() >= 3);
  NavMesh::KeptRoute kept;
  int steps = 0, keptTurns = 0;
  for (std::size_t leg = 1; leg < route->corners.size(); ++leg) {
    const glm::vec3 a = route->corners[leg - 1], b = route->corners[leg];
    const glm::vec3 along = glm::normalize(b - a);
    const glm::vec3 across = glm::normalize(glm::cross(along, glm::vec3(0, 1, 0)));
    const int n = std::max(1, static_cast<int>(glm::distance(a, b) / 0.07f));
    for (int i = 0; i < n; ++i, ++steps) {
      const glm::vec3 at = glm::mix(a, b, static_cast<float>(i) / static_cast<float>(n)) +
                           across * (0.4f * std::sin(0.3f * static_cast<float>(steps)));
      NavMesh::KeptRoute fullPull = kept;
      fullPull.firstTurnPolygon = 0;
      fullPull.startAsked = at + glm::vec3(1);
      const unsigned int turnBefore = kept.firstTurnPolygon;
      const unsigned int startBefore = kept.startPolygon;
      const bool found = mesh().followPath(at, navtest::kUpperWest, kept);
      ASSERT_EQ(found, mesh().followPath(at, navtest::kUpperWest, fullPull)) << "step " << steps;
      ASSERT_EQ(kept.path.corners, fullPull.path.corners) << "step " << steps;
      ASSERT_EQ(kept.path.complete, fullPull.path.complete) << "step " << steps;
      if (turnBefore != 0 && kept.firstTurnPolygon == turnBefore && kept.startPolygon == startBefore) ++keptTurns;
      // Asked again from the same point it answers the same.
      const std::vector<glm::vec3> corners = kept.path.corners;
      ASSERT_TRUE(mesh().followPath(at, navtest::kUpperWest, kept));
      ASSERT_EQ(kept.path.corners, corners);
    }
  }
  EXPECT_GT(keptTurns, steps / 4) << "of " << steps << " steps";
}

}  // namespace
}  // namespace engine::navigation
