// The player capsule driven as the locomotion controller drives it: x/z velocity set every step,
// y left to gravity and contacts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scene_helpers.h"

namespace physics_test {
namespace {

TEST(CapsuleMotion, CapsuleRestingOnFloorStaysPut) {
  World world;
  addFloor(world);
  const BodyId player = world.add(playerCapsule({0.f, 0.f, 0.f}));
  // One second to settle, so that the range measured afterwards covers resting contact only.
  for (int i = 0; i < 50; ++i) drive(world, player, {0.f, 0.f});
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 200; ++i) {
    drive(world, player, {0.f, 0.f});
    low = std::min(low, world.position(player).y);
    high = std::max(high, world.position(player).y);
  }
  // The lowest height catches sinking into the floor, while the spread catches jitter that a check
  // of the final height alone would miss.
  EXPECT_NEAR(low, 0.f, 0.02f);
  EXPECT_LT(high - low, 1e-3f);
  EXPECT_NEAR(world.position(player).x, 0.f, 1e-4f);
}

TEST(CapsuleMotion, WalkingKeepsTheFeetOnTheFloorAndCoversTheDistance) {
  World world;
  addFloor(world);
  const BodyId player = world.add(playerCapsule({0.f, 0.f, 0.f}));
  // 100 steps of 0.02 s at 2 m/s make 4 m before friction. The height is asserted on every step,
  // so a short hop midway fails too.
  for (int i = 0; i < 100; ++i) {
    drive(world, player, {0.f, 2.f});
    ASSERT_NEAR(world.position(player).y, 0.f, 0.02f) << "step " << i;
  }
  // Within each step floor friction (0.25 x 0.6 here) brakes by mu * g * dt, about 1.5 %.
  EXPECT_NEAR(world.position(player).z, 4.f * 0.985f, 0.02f);
}

TEST(CapsuleMotion, WallStopsTheCapsuleThatKeepsPushing) {
  World world;
  addFloor(world);
  // Wall face at x = 2.
  world.add(staticBox({2.25f, 1.5f, 0.f}, {0.25f, 1.5f, 5.f}));
  const BodyId player = world.add(playerCapsule({0.f, 0.f, 0.f}));
  // Three seconds at 4 m/s would cover 12 m in the open, so the capsule is pressed against the
  // wall for most of the run.
  for (int i = 0; i < 150; ++i) drive(world, player, {4.f, 0.f});
  const glm::vec3 at = world.position(player);
  // The capsule's axis stops one radius, 0.3, before the face, at x = 1.7.
  EXPECT_NEAR(at.x, 2.f - 0.3f, 0.03f);
  EXPECT_NEAR(at.y, 0.f, 0.02f);
  EXPECT_NEAR(at.z, 0.f, 1e-3f);
}

// Bottom edge of the ramp's top face near x = 0, rising towards +x.
float climbHeight(float slopeDegrees) {
  World world;
  addFloor(world);
  BodyDesc ramp = staticBox({3.f, 0.f, 0.f}, {3.f, 0.5f, 2.f});
  ramp.rotation = glm::angleAxis(glm::radians(slopeDegrees), glm::vec3(0.f, 0.f, 1.f));
  world.add(ramp);
  const BodyId player = world.add(playerCapsule({-1.f, 0.f, 0.f}));
  // The peak is kept rather than the final height, so sliding back down does not hide a climb.
  float highest = 0.f;
  for (int i = 0; i < 150; ++i) {
    drive(world, player, {2.f, 0.f});
    highest = std::max(highest, world.position(player).y);
  }
  return highest;
}

TEST(CapsuleMotion, GentleRampIsClimbedSteepOneIsNot) {
  // The run lasts 3 s at 2 m/s, up to 6 m of travel from x = -1, which is enough to gain over a
  // metre on the 30 degree ramp.
  EXPECT_GT(climbHeight(30.f), 1.f);
  EXPECT_LT(climbHeight(80.f), 0.05f);
}

TEST(CapsuleMotion, SameInputsGiveBitIdenticalRuns) {
  // Each run builds its own world, so no contact state carries over from the first to the second.
  auto run = [] {
    World world;
    addFloor(world);
    world.add(staticBox({2.25f, 1.5f, 0.f}, {0.25f, 1.5f, 5.f}));
    BodyDesc crate = staticBox({1.f, 2.f, 0.3f}, {0.3f, 0.3f, 0.3f});
    crate.kind = BodyKind::Dynamic;
    crate.mass = 5.f;
    const BodyId box = world.add(crate);
    const BodyId player = world.add(playerCapsule({0.f, 0.f, 0.f}));
    // The x speed swings between -3 and 3 m/s while z stays at 1, which varies the contacts during
    // the run.
    for (int i = 0; i < 120; ++i) drive(world, player, {3.f * std::sin(i * 0.1f), 1.f});
    return std::pair{world.position(player), world.rotation(box)};
  };
  const auto first = run();
  const auto second = run();
  // Exact comparison on purpose: a tolerance would let small differences between runs pass.
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
}

}  // namespace
}  // namespace physics_test
