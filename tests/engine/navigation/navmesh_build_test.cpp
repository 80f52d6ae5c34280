/*
 * Builds meshes from small geometries made by hand and from the shared house, and checks what
 * comes out. Bad input goes through a table: helpers spoil a plain floor or its settings, and one
 * parameterised test expects no mesh and a telling message. Good input is a box in several poses,
 * judged by the height and area of its walkable top, and the house, probed at points on both
 * floors. Each test builds its own mesh, so none depends on another.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/navigation/navmesh.h"
#include "house_fixture.h"

namespace engine::navigation {
namespace {

using ::testing::HasSubstr;

// Takes a flat list with three points per triangle and adds half the length of each cross product.
// The points (0,0,0), (0,0,4), (4,0,4) give a cross product of length 16 and so an area of 8.
// Writing the bound as i + 2 avoids an unsigned wrap on an empty list, which gives 0.
float surfaceArea(const std::vector<glm::vec3>& triangles) {
  float area = 0.0f;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    area += 0.5f * glm::length(glm::cross(triangles[i + 1] - triangles[i], triangles[i + 2] - triangles[i]));
  }
  return area;
}

// The corners run so that the face points up: the first two edges cross to +y. Several bad cases
// start from this quad and spoil one thing.
Geometry floorQuad() {
  Geometry g;
  g.addQuad({0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0});
  return g;
}

struct BadBuild {
  const char* name;
  Geometry geometry;
  BuildSettings settings;
  // A fragment to be found anywhere in the error, so the rest of the wording may change freely.
  const char* messagePart;
};

class BuildFailure : public ::testing::TestWithParam<BadBuild> {};

TEST_P(BuildFailure, ReturnsNothingAndSaysWhy) {
  const BadBuild& c = GetParam();
  std::string error;
  EXPECT_EQ(NavMesh::build(c.geometry, c.settings, &error), nullptr);
  EXPECT_THAT(error, HasSubstr(c.messagePart));
  EXPECT_EQ(NavMesh::build(c.geometry, c.settings, nullptr), nullptr);  // no error sink: still no crash
}

BadBuild withGeometry(const char* name, Geometry g, const char* part) { return {name, std::move(g), {}, part}; }
// Takes a plain function pointer, which the lambdas in the table convert to because they capture
// nothing. The floor stays the same, so the changed setting is what sets each case apart.
BadBuild withSettings(const char* name, void (*change)(BuildSettings&), const char* part) {
  BuildSettings s;
  change(s);
  return {name, floorQuad(), s, part};
}

Geometry danglingIndex() {
  Geometry g = floorQuad();
  // The number of indices stays as it was, so the case gets past the check for whole triangles and
  // fails on the index itself.
  g.indices.back() = 99;
  return g;
}
Geometry partialTriangle() {
  Geometry g = floorQuad();
  g.indices.pop_back();
  return g;
}
Geometry nonFiniteVertex() {
  Geometry g = floorQuad();
  g.vertices[1].y = std::numeric_limits<float>::quiet_NaN();
  return g;
}
Geometry wallOnly() {
  Geometry g;
  g.addQuad({0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0});
  return g;
}
// The slope rises 7 over 4, about 60.3 degrees. Its corners are wound to face up, so steepness and
// not winding is what rules it out.
Geometry tooSteep() {
  Geometry g;
  g.addQuad({0, 0, 0}, {0, 7, 4}, {4, 7, 4}, {4, 0, 0});  // 60 degrees
  return g;
}
// The same square as floorQuad with its corners in the opposite order, so the face points down.
Geometry upsideDownFloor() {
  Geometry g;
  g.addQuad({0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4});
  return g;
}
// The box takes half extents, so 0.2 means 0.4 m across. Keeping 0.3 m off both long edges would
// need more than 0.6 m, and nothing is left.
Geometry narrowerThanAgent() {
  Geometry g;
  g.addBox(glm::mat4(1.0f), {0.2f, 0.1f, 5.0f});  // 0.4 m wide beam, agent radius 0.3
  return g;
}
// One small triangle a million units away stretches the bounds, and with them the grid, far beyond
// what the floor needs.
Geometry strayVertex() {
  Geometry g = floorQuad();
  g.addTriangle({1e6f, 0, 0}, {1e6f, 0, 1}, {1e6f + 1, 0, 1});
  return g;
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, BuildFailure,
    ::testing::Values(withGeometry("Empty", Geometry{}, "empty"),
                      withGeometry("PartialTriangle", partialTriangle(), "whole number of triangles"),
                      withGeometry("DanglingIndex", danglingIndex(), "refers to vertex 99"),
                      withGeometry("NonFiniteVertex", nonFiniteVertex(), "vertex 1 is not a finite"),
                      withGeometry("WallOnly", wallOnly(), "nothing"), withGeometry("TooSteep", tooSteep(), "nothing"),
                      withGeometry("UpsideDownFloor", upsideDownFloor(), "nothing"),
                      withGeometry("NarrowerThanAgent", narrowerThanAgent(), "agent radius"),
                      withGeometry("StrayVertexFarAway", strayVertex(), "cells"),
                      withSettings(
                          "ZeroCellSize", [](BuildSettings& s) { s.cellSize = 0; }, "cell size"),
                      withSettings(
                          "NaNCellHeight", [](BuildSettings& s) { s.cellHeight = std::nanf(""); }, "cell height"),
                      withSettings(
                          "VerticalSlope", [](BuildSettings& s) { s.agentMaxSlopeDeg = 90; }, "slope"),
                      withSettings(
                          "NegativeRadius", [](BuildSettings& s) { s.agentRadius = -1; }, "radius")),
    [](const auto& c) { return std::string(c.param.name); });

struct BoxPose {
  const char* name;
  glm::mat4 transform;
};

class BoxTop : public ::testing::TestWithParam<BoxPose> {};

// The box is 4 x 1 x 4 with its top at y = 1 in every pose; only a top facing up is walkable.
TEST_P(BoxTop, IsTheWalkableSurfaceWhateverTheTransform) {
  Geometry g;
  // The pose is applied about the box's own centre first and the lift of 0.5 second. In the other
  // order the upside-down box would lie between y = -1 and 0.
  g.addBox(glm::translate(glm::mat4(1.0f), {0, 0.5f, 0}) * GetParam().transform, {2.0f, 0.5f, 2.0f});
  std::string error;
  auto mesh = NavMesh::build(g, {}, &error);
  ASSERT_NE(mesh, nullptr) << error;

  const auto top = mesh->closestPoint({0, 1, 0}, {0.5f, 0.2f, 0.5f});
  ASSERT_TRUE(top.has_value());
  EXPECT_NEAR(top->y, 1.0f, BuildSettings{}.cellHeight + 0.01f);
  // The search reaches 0.2 up or down from y = 0, so it cannot find the top at y = 1 by mistake.
  EXPECT_FALSE(mesh->closestPoint({0, 0, 0}, {0.5f, 0.2f, 0.5f}).has_value()) << "underside walkable";

  // The top less the strip the agent keeps off the edges.
  const std::vector<glm::vec3> triangles = mesh->debugTriangles();
  ASSERT_EQ(triangles.size() % 3, 0u);
  const float area = surfaceArea(triangles);
  // The full top is 4 x 4. With 0.3 kept off each edge it is about 3.4 x 3.4, or 11.56, which lies
  // between the limits of 9 and 12.25.
  EXPECT_GT(area, 3.0f * 3.0f);
  EXPECT_LT(area, 3.5f * 3.5f);
}

// Mirroring reverses the winding of the triangles, so this pose fails if the faces are not turned
// back to point outwards.
INSTANTIATE_TEST_SUITE_P(Poses, BoxTop,
                         ::testing::Values(BoxPose{"Identity", glm::mat4(1.0f)},
                                           BoxPose{"TurnedAboutY", glm::rotate(glm::mat4(1.0f), 1.2f, {0, 1, 0})},
                                           BoxPose{"UpsideDown", glm::rotate(glm::mat4(1.0f), 3.14159265f, {1, 0, 0})},
                                           BoxPose{"MirroredInX", glm::scale(glm::mat4(1.0f), {-1, 1, 1})}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(NavMeshBuild, HouseHasBothFloorsAndNoStoreyBetween) {
  std::string error;
  auto mesh = NavMesh::build(navtest::houseGeometry(), {}, &error);
  ASSERT_NE(mesh, nullptr) << error;
  EXPECT_TRUE(error.empty());
  EXPECT_GT(mesh->polygonCount(), 0u);

  const auto ground = mesh->closestPoint(navtest::kGroundWest);
  const auto upper = mesh->closestPoint(navtest::kUpperWest);
  ASSERT_TRUE(ground && upper);
  EXPECT_NEAR(ground->y, 0.0f, 0.1f);
  EXPECT_NEAR(upper->y, 3.0f, 0.1f);
  // Under the upper floor the ground is still walkable (2.8 m of headroom).
  const auto underUpper = mesh->closestPoint({30, 0, 25}, {0.5f, 0.5f, 0.5f});
  ASSERT_TRUE(underUpper.has_value());
  EXPECT_NEAR(underUpper->y, 0.0f, 0.1f);
  // Wall tops are narrower than the agent and leave nothing to stand on.
  EXPECT_FALSE(mesh->closestPoint({navtest::kDividingWallX, 2.8f, 10}, {0.05f, 0.3f, 0.05f}).has_value());
}

}  // namespace
}  // namespace engine::navigation
