/*
 * Exercises the 2D world, which reports a trigger event when two shapes begin or stop overlapping.
 * The overlap tests place or move bodies, call step, and then take the events that step produced.
 * Events are compared as whole lists, so a missing, repeated or misordered one fails. The last
 * test covers input the world must refuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "engine/physics/world2d.h"

namespace physics_test {
namespace {

using namespace engine::physics;
using Events = std::vector<TriggerEvent>;

// The size is given as half extents, so {1, 1} makes a square 2 wide; the angle is in radians.
Body2DDesc box(glm::vec2 at, glm::vec2 half, float angle = 0.f) {
  Body2DDesc d;
  d.shape.kind = Shape2D::Kind::Box;
  d.shape.halfExtents = half;
  d.position = at;
  d.angle = angle;
  return d;
}

Body2DDesc circle(glm::vec2 at, float radius) {
  Body2DDesc d;
  d.shape.kind = Shape2D::Kind::Circle;
  d.shape.radius = radius;
  d.position = at;
  return d;
}

TEST(World2D, ShapesOverlapOnlyWhenTheyReallyMeet) {
  // This is 45 degrees, which stands a square on its corner. With half extents of 1 the tips then
  // reach sqrt(2), about 1.414, from the centre.
  const float quarterTurn = std::numbers::pi_v<float> / 4.f;
  struct Case {
    const char* name;
    Body2DDesc a, b;
    bool overlap;
  };
  // Near misses and near hits: the circle off a corner is 0.6 away on both axes, so 0.849 from the
  // corner and beyond its 0.8 radius. The diamond tip at 2.3 - 1.414 = 0.886 lies inside the box's
  // edge at 1. Touching edges count as meeting.
  const Case cases[] = {
      {"boxes apart", box({0, 0}, {1, 1}), box({2.5f, 0}, {1, 1}), false},
      {"boxes edge to edge", box({0, 0}, {1, 1}), box({2.f, 0}, {1, 1}), true},
      {"boxes overlapping", box({0, 0}, {1, 1}), box({1.5f, 1.5f}, {1, 1}), true},
      // A diamond's bounding square would reach the corner; the diamond itself does not.
      {"diamond past a corner", box({0, 0}, {1, 1}), box({2.2f, 2.2f}, {1, 1}, quarterTurn), false},
      {"diamond tip inside", box({0, 0}, {1, 1}), box({2.3f, 0}, {1, 1}, quarterTurn), true},
      {"circle off a corner", box({0, 0}, {1, 1}), circle({1.6f, 1.6f}, 0.8f), false},
      {"circle on an edge", box({0, 0}, {1, 1}), circle({1.7f, 0}, 0.8f), true},
      {"circles apart", circle({0, 0}, 1), circle({2.1f, 0}, 1), false},
      {"circles meeting", circle({0, 0}, 1), circle({1.9f, 0}, 1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World2D world;
    const BodyId a = world.add(c.a);
    const BodyId b = world.add(c.b);
    world.step();
    // The pair names the body added first, and true marks an enter.
    const Events expected = c.overlap ? Events{{a, b, true}} : Events{};
    EXPECT_EQ(world.takeTriggerEvents(), expected);
  }
}

TEST(World2D, DraggedPieceEntersAndLeavesItsSlotOnce) {
  World2D world;
  const BodyId slot = world.add(box({0, 0}, {50, 50}));
  const BodyId piece = world.add(box({-300, 0}, {50, 50}));
  Events all;
  // The boxes overlap while x is within 50 + 50 = 100 of the slot, which lasts for several steps;
  // a continuing overlap must not be reported again.
  for (float x = -300.f; x <= 300.f; x += 20.f) {
    world.setPose(piece, {x, 10.f}, 0.f);
    world.step();
    for (const TriggerEvent& e : world.takeTriggerEvents()) all.push_back(e);
  }
  EXPECT_EQ(all, (Events{{slot, piece, true}, {slot, piece, false}}));
}

// Moving apart raises an exit, but removing or disabling a body ends the overlap without one. The
// pair is also forgotten, so a body enabled again in the same place enters anew.
TEST(World2D, HiddenPieceRaisesNoExitAndReappearsWithAnEnter) {
  for (const bool byRemoving : {false, true}) {
    SCOPED_TRACE(byRemoving ? "removed" : "disabled");
    World2D world;
    const BodyId slot = world.add(box({0, 0}, {50, 50}));
    const BodyId piece = world.add(box({10, 0}, {50, 50}));
    world.step();
    ASSERT_EQ(world.takeTriggerEvents(), (Events{{slot, piece, true}}));
    if (byRemoving) {
      world.remove(piece);
    } else {
      world.setEnabled(piece, false);
    }
    world.step();
    EXPECT_TRUE(world.takeTriggerEvents().empty());
    if (!byRemoving) {
      world.setEnabled(piece, true);
      world.step();
      EXPECT_EQ(world.takeTriggerEvents(), (Events{{slot, piece, true}}));
    }
  }
}

TEST(World2D, BadInputIsRejected) {
  World2D world;
  EXPECT_THROW(world.add(box({0, 0}, {0, 1})), std::invalid_argument);
  EXPECT_THROW(world.add(circle({std::nanf(""), 0}, 1)), std::invalid_argument);
  const BodyId piece = world.add(box({1, 2}, {1, 1}));
  EXPECT_THROW(world.setPose(piece, {0, 0}, INFINITY), std::invalid_argument);
  // The refused call carried a valid position beside the infinite angle, so this shows that
  // neither part was applied.
  EXPECT_EQ(world.position(piece), glm::vec2(1, 2));
  EXPECT_THROW(world.setPose(piece + 1, {0, 0}, 0.f), std::out_of_range);
  // Removing an unknown id answers false, where posing one throws.
  EXPECT_FALSE(world.remove(piece + 1));
}

}  // namespace
}  // namespace physics_test
