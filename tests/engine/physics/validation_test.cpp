/*
 * Checks that a World refuses bad input and places a scaled shape correctly. The tests start from
 * the helpers' capsule description and change it, or call the world with wrong arguments. A
 * refusal is judged by its exception, invalid_argument for bad values and out_of_range for unknown
 * ids, and then by state read back from the world. The last test measures a valid body with rays
 * instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "scene_helpers.h"

namespace physics_test {
namespace {

TEST(PhysicsValidation, MalformedBodiesAreRejectedAndAddNothing) {
  struct Case {
    const char* name;
    void (*spoil)(BodyDesc&);
  };
  const Case cases[] = {
      {"nan position", [](BodyDesc& d) { d.position.x = std::nanf(""); }},
      {"zero quaternion", [](BodyDesc& d) { d.rotation = glm::quat(0.f, 0.f, 0.f, 0.f); }},
      {"zero scale", [](BodyDesc& d) { d.scale.y = 0.f; }},
      {"layer 32", [](BodyDesc& d) { d.layer = 32; }},
      {"negative layer", [](BodyDesc& d) { d.layer = -1; }},
      {"negative friction", [](BodyDesc& d) { d.material.staticFriction = -0.1f; }},
      {"zero radius", [](BodyDesc& d) { d.shape.radius = 0.f; }},
      {"negative height", [](BodyDesc& d) { d.shape.height = -1.f; }},
      {"massless dynamic", [](BodyDesc& d) { d.mass = 0.f; }},
      {"flat box",
       [](BodyDesc& d) {
         d.shape.kind = Shape::Kind::Box;
         d.shape.halfExtents.z = 0.f;
       }},
  };
  World world;
  const BodyId before = world.add(playerCapsule({0.f, 0.f, 0.f}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh description for each case, so a throw comes from that case's change alone and not
    // from an earlier one.
    BodyDesc desc = playerCapsule({0.f, 0.f, 0.f});
    c.spoil(desc);
    EXPECT_THROW(world.add(desc), std::invalid_argument);
  }
  // The next good body gets the very next id: nothing was half-added in between.
  EXPECT_EQ(world.add(playerCapsule({0.f, 0.f, 0.f})), before + 1);
}

TEST(PhysicsValidation, UnknownIdsAndBadUpdatesThrowWithoutChangingTheBody) {
  World world;
  const BodyId body = world.add(playerCapsule({1.f, 2.f, 3.f}));
  // Only one body was added, so the id after it belongs to nothing.
  EXPECT_THROW(world.position(body + 1), std::out_of_range);
  EXPECT_THROW(world.setEnabled(kNoBody, false), std::out_of_range);
  EXPECT_THROW(world.setPose(body, {std::nanf(""), 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f)), std::invalid_argument);
  EXPECT_THROW(world.setLayer(body, 40), std::invalid_argument);
  EXPECT_THROW(world.setLinearVelocity(body, {INFINITY, 0.f, 0.f}), std::invalid_argument);
  EXPECT_THROW(world.step(0.f), std::invalid_argument);
  // Exact comparison works here: the refused step moved nothing, so the pose is still the one
  // given to add.
  EXPECT_EQ(world.position(body), glm::vec3(1.f, 2.f, 3.f));
  EXPECT_EQ(world.layer(body), 0);
  EXPECT_EQ(world.linearVelocity(body), glm::vec3(0.f));
}

TEST(BodyShape, CentreAndScaleShiftTheShapeNotTheReportedPose) {
  World world;
  BodyDesc desc = playerCapsule({0.f, 0.f, 0.f});
  desc.kind = BodyKind::Static;
  desc.scale = {2.f, 2.f, 2.f};  // radius 0.6, height 3.6, centre 1.8 up
  desc.rotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f));
  const BodyId body = world.add(desc);
  EXPECT_NEAR(glm::length(world.position(body)), 0.f, 1e-5f);
  // The top is centre 1.8 plus half the height, 1.8, so 3.6. Had the scale missed the centre
  // offset, it would be 0.9 + 1.8 = 2.7.
  const auto top = world.raycast({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, 20.f, kAllLayers);
  ASSERT_TRUE(top.has_value());
  EXPECT_NEAR(top->point.y, 3.6f, 1e-3f);
  // Aimed at the middle of the straight side, where the surface is one scaled radius from the
  // axis. The turn about y leaves an upright capsule's outline as it was.
  const auto side = world.raycast({5.f, 1.8f, 0.f}, {-1.f, 0.f, 0.f}, 20.f, kAllLayers);
  ASSERT_TRUE(side.has_value());
  EXPECT_NEAR(side->point.x, 0.6f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
