// The mesh a scene's colliders make: floors joined by a ramp, what is left out, and bad settings.
#include "fixture.h"

namespace navigation_components_test {
namespace {

using Status = engine::NavRoute::Status;

// Both ends stand on a slab's top, well in from its edges: z = -5 in the ground floor's -10..10, z
// = 20 in the upper floor's 15..25 at y = 3.
constexpr glm::vec3 kGround{0, 0, -5};
constexpr glm::vec3 kUpstairs{0, 3, 20};

// Ground floor (top y = 0) over z -10..10, upper floor (top y = 3) over z 15..25, and a ramp
// rising from z = 5 to z = 15 between them.
json twoFloors(const json& rampExtra) {
  // A rise of 3 over a run of 10 gives about 16.7 degrees. It is negated below because a negative
  // turn about x lifts the +z end, the one that has to meet the upper floor.
  const float angle = glm::degrees(std::atan2(3.f, 10.f));
  // The slab is as long as the slope, hypot(10, 3) = 10.44, not the run of 10, or its ends would
  // fall short of both floors. The centre sits 0.1, half the thickness, under the slope's middle
  // height of 1.5, so that the walking surface passes through it.
  json ramp = slab("Ramp", {0, 1.5f - 0.1f, 10}, {4, 0.2f, std::hypot(10.f, 3.f)}, {{"rotation", {-angle, 0, 0}}});
  // This replaces whole top-level keys: a case that gives "components" loses the slab's own list
  // and has to state its collider again.
  ramp.update(rampExtra);
  return json::array({slab("Ground", {0, -0.1f, 0}, {20, 0.2f, 20}), slab("Upper", {0, 2.9f, 20}, {20, 0.2f, 10}), ramp});
}

struct RampCase {
  const char* name;
  json rampExtra;
  Status expected;
};

class FloorsJoinedByRamp : public NavFixture, public ::testing::WithParamInterface<RampCase> {};

TEST_P(FloorsJoinedByRamp, PathUpstairsDependsOnTheRampBeingWalkable) {
  load(twoFloors(GetParam().rampExtra));
  const engine::NavRoute path = engine::NavMesh::PlanRoute(kGround, kUpstairs);
  // An Invalid route ends the test here, since the checks below read corners.back() and need at
  // least one corner.
  ASSERT_NE(path.status, Status::Invalid);
  EXPECT_EQ(path.status, GetParam().expected);
  if (GetParam().expected == Status::Complete) {
    EXPECT_NEAR(path.corners.back().y, 3.f, 0.15f);
    EXPECT_LT(flatDistance(path.corners.back(), kUpstairs), 0.1f);
  } else {
    EXPECT_LT(path.corners.back().y, 1.6f) << "stuck on the ground floor or the foot of the ramp";
  }
}

// The Partial cases leave the ramp's shape and place alone and change only what it counts as. The
// size 10.44 repeats the slope length from twoFloors. The names become part of the test names,
// where gtest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ramps, FloorsJoinedByRamp,
    ::testing::Values(RampCase{"solid_ramp", json::object(), Status::Complete},
                      RampCase{"ramp_on_ui_layer", {{"layer", 5}}, Status::Partial},
                      RampCase{
                          "ramp_as_trigger",
                          {{"components",
                            json::array({{{"type", "BoxCollider"}, {"size", {4, 0.2, 10.44}}, {"isTrigger", true}}})}},
                          Status::Partial},
                      RampCase{"ramp_moved_by_rigid_body",
                               {{"components", json::array({{{"type", "BoxCollider"}, {"size", {4, 0.2, 10.44}}},
                                                            {{"type", "PhysicsBody"}, {"kinematic", true}}})}},
                               Status::Partial}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(NavFixture, SceneActivationBuildsOnceAndSaysSo) {
  json objects = twoFloors(json::object());
  objects.push_back(agentObject("Walker", kGround, json::object()));
  load(objects, "house");
  EXPECT_EQ(linesContaining("Navigation: built the mesh of scene 'house'", engine::LogLevel::Info), 1);
  EXPECT_EQ(linesContaining("polygons", engine::LogLevel::Info), 1);
  EXPECT_TRUE(engine::NavMesh::available());
  // A point 1 above the floor is brought down onto it; the one 10 above, asked with the same 2.f,
  // finds nothing.
  const auto onMesh = engine::NavMesh::NearestPoint({0, 1, -5}, 2.f);
  ASSERT_TRUE(onMesh.has_value());
  EXPECT_NEAR(onMesh->y, 0.f, 0.1f);
  EXPECT_FALSE(engine::NavMesh::NearestPoint({0, 10, -5}, 2.f).has_value());
}

TEST_F(NavFixture, FailedBuildLogsOneErrorNamingTheSceneAndLeavesNavigationOff) {
  json objects = twoFloors(json::object());
  objects.push_back(
      {{"name", "Settings"}, {"components", json::array({{{"type", "NavMeshSettings"}, {"cellSize", -1}}})}});
  objects.push_back(agentObject("Walker", kGround, json::object()));
  load(objects, "house");
  // Further frames would show a failed build being tried and logged again: the count below must
  // still be one.
  frames(3);
  EXPECT_EQ(linesContaining("'house'", engine::LogLevel::Error), 1);
  EXPECT_FALSE(engine::NavMesh::available());
  EXPECT_FALSE(agent("Walker")->SetDestination(kUpstairs));
  // Without a mesh the status is Invalid, not the Partial of a mesh whose floors are not joined.
  EXPECT_EQ(engine::NavMesh::PlanRoute(kGround, kUpstairs).status, Status::Invalid);
}

}  // namespace
}  // namespace navigation_components_test
