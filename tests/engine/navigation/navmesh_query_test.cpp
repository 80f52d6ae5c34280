#include <algorithm>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/navigation/navmesh.h"
#include "house_fixture.h"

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

}  // namespace
}  // namespace engine::navigation
