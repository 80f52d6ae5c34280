/*
 * Checks which enter and exit events the world raises as bodies meet trigger volumes, are moved,
 * switched off or removed. Each test places bodies, steps the world and compares the whole list
 * from takeTriggerEvents, so an extra, missing or misplaced event fails it. Events gather over
 * steps until they are taken, and taking them empties the list; some tests do so midway just to
 * start afresh. An event names the trigger, the other body, and true for enter or false for exit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene_helpers.h"

namespace physics_test {
namespace {

using Events = std::vector<TriggerEvent>;

// A zone on the floor and the player standing 3 m before it, walking +x at 2 m/s.
struct TriggerZone : ::testing::Test {
  // Members are built in this order, so the world comes first and the floor, zone and player are
  // added to it in turn.
  World world;
  BodyId floor = addFloor(world);
  BodyId zone = world.add(triggerBox({0.f, 1.f, 0.f}, {1.f, 1.f, 1.f}));
  BodyId player = world.add(playerCapsule({-3.f, 0.f, 0.f}));

  // Gathers the events of all its steps in order. A step covers 2 * 0.02 = 0.04 m.
  Events walk(int steps) {
    Events all;
    for (int i = 0; i < steps; ++i) {
      drive(world, player, {2.f, 0.f});
      for (const TriggerEvent& e : world.takeTriggerEvents()) all.push_back(e);
    }
    return all;
  }
  // Stops once the player's centre reaches x = 0, the middle of the zone, and takes the enter
  // event, so that callers start with none waiting.
  void walkInside() {
    while (world.position(player).x < 0.f) drive(world, player, {2.f, 0.f});
    ASSERT_EQ(world.takeTriggerEvents(), (Events{{zone, player, true}}));
  }
};

TEST_F(TriggerZone, WalkingThroughGivesOneEnterThenOneExit) {
  // 4 s at 2 m/s carries the capsule from x = -3 to x = 5, well past the zone.
  EXPECT_EQ(walk(200), (Events{{zone, player, true}, {zone, player, false}}));
  EXPECT_GT(world.position(player).x, 4.f);
}

TEST_F(TriggerZone, StaticZoneTouchingStaticFloorStaysQuiet) {
  // The zone's underside and the floor's top are both at y = 0, while the player is still well
  // short of the zone: only the static pair could raise anything.
  world.step(kStep);
  EXPECT_TRUE(world.takeTriggerEvents().empty());
}

TEST(TriggerHiding, EitherSideGoingAwayWhileInsideRaisesNoExit) {
  struct Case {
    const char* name;
    void (*hide)(World&, BodyId zone, BodyId player);
  };
  const Case cases[] = {
      {"remove zone", [](World& w, BodyId z, BodyId) { w.remove(z); }},
      {"disable zone", [](World& w, BodyId z, BodyId) { w.setEnabled(z, false); }},
      {"disable player", [](World& w, BodyId, BodyId p) { w.setEnabled(p, false); }},
      {"remove player", [](World& w, BodyId, BodyId p) { w.remove(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    addFloor(w);
    const BodyId z = w.add(triggerBox({0.f, 1.f, 0.f}, {1.f, 1.f, 1.f}));
    const BodyId p = w.add(playerCapsule({0.f, 0.f, 0.f}));
    w.step(kStep);
    // Taking the enter here means that whatever is found after hiding was raised by the hiding.
    ASSERT_EQ(w.takeTriggerEvents(), (Events{{z, p, true}}));
    c.hide(w, z, p);
    // Several steps, so that an exit coming late would be caught too.
    for (int i = 0; i < 10; ++i) w.step(kStep);
    EXPECT_TRUE(w.takeTriggerEvents().empty());
  }
}

TEST_F(TriggerZone, ReenablingWhileInsideGivesFreshEnterAndLaterExit) {
  walkInside();
  world.setEnabled(zone, false);
  // A step with the zone off lets the world see the pair apart. The exact list below also shows
  // that this step raised no exit.
  world.step(kStep);
  world.setEnabled(zone, true);
  world.step(kStep);
  EXPECT_EQ(world.takeTriggerEvents(), (Events{{zone, player, true}}));
  // 150 steps carry the player about 6 m on from the middle, far beyond the zone's face at x = 1.
  EXPECT_EQ(walk(150), (Events{{zone, player, false}}));
}

TEST_F(TriggerZone, RemovedBodyIdIsNeverReused) {
  world.remove(zone);
  const BodyId again = world.add(triggerBox({0.f, 1.f, 0.f}, {1.f, 1.f, 1.f}));
  EXPECT_NE(again, zone);
  EXPECT_FALSE(world.contains(zone));
  // Removing an id that is already gone answers false and does not throw.
  EXPECT_FALSE(world.remove(zone));
}

TEST(TriggerPairs, TwoTriggersMakeOnePairWithLowerIdFirst) {
  World world;
  const BodyId fixed = world.add(triggerBox({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}));
  const BodyId moving = world.add(triggerBox({5.f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic));
  // At x = 0.5 the moving box spans 0..1, inside the fixed one's -1..1; back at 5 it spans
  // 4.5..5.5, clear of it. Both steps' events are taken together, in the order they happened.
  world.setPose(moving, {0.5f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  world.step(kStep);
  world.setPose(moving, {5.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  world.step(kStep);
  EXPECT_EQ(world.takeTriggerEvents(), (Events{{fixed, moving, true}, {fixed, moving, false}}));
}

TEST(TriggerPairs, KinematicVolumeStillMeetsStaticSolids) {
  World world;
  const BodyId floor = addFloor(world);
  const BodyId feet = world.add(triggerBox({0.f, 0.f, 0.f}, {0.3f, 0.3f, 0.3f}, BodyKind::Kinematic));
  world.step(kStep);
  // The trigger is named first although the floor has the lower id; ids decide the order only
  // between two triggers.
  EXPECT_EQ(world.takeTriggerEvents(), (Events{{feet, floor, true}}));
}

TEST(TriggerPairs, SteppingStraightFromOneZoneIntoTheNextExitsFirst) {
  World world;
  const BodyId a = world.add(triggerBox({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}));
  const BodyId b = world.add(triggerBox({3.f, 0.f, 0.f}, {1.f, 1.f, 1.f}));
  const BodyId volume = world.add(triggerBox({3.f, 0.f, 0.f}, {0.2f, 0.2f, 0.2f}, BodyKind::Kinematic));
  world.setPose(volume, {0.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  world.step(kStep);
  // Drops the enter into the first zone, leaving only what the jump raises.
  world.takeTriggerEvents();
  world.setPose(volume, {3.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  world.step(kStep);
  // One step both leaves a and enters b, and the exit has to be listed first.
  EXPECT_EQ(world.takeTriggerEvents(), (Events{{a, volume, false}, {b, volume, true}}));
}

TEST(TriggerPairs, IgnoredPairMeetsOnlyOnceTheIgnoreIsLifted) {
  World world;
  const BodyId body = world.add(playerCapsule({0.f, 0.f, 0.f}));
  const BodyId own = world.add(triggerBox({0.f, 1.f, 0.f}, {0.5f, 1.f, 0.5f}, BodyKind::Kinematic));
  world.setIgnoreCollision(body, own);
  // There is no floor here, so gravity would pull the capsule down out of the volume.
  world.setGravity({0.f, 0.f, 0.f});
  world.step(kStep);
  EXPECT_TRUE(world.takeTriggerEvents().empty());
  // The two already overlap when the ignore is lifted, and the next step reports that as an enter.
  world.setIgnoreCollision(body, own, false);
  world.step(kStep);
  EXPECT_EQ(world.takeTriggerEvents(), (Events{{own, body, true}}));
}

}  // namespace
}  // namespace physics_test
