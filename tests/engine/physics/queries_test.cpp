#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "scene_helpers.h"

namespace physics_test {
namespace {

constexpr int kFurnitureLayer = 3;

// Looking along +x from (0, 1, 0): a trigger zone whose face is at x = 1.5, then a crate on
// layer 3 whose face is at x = 4.5. The floor (layer 0) lies below the line of sight.
struct PhysicsQueries : ::testing::Test {
  World world;
  BodyId floor = addFloor(world);
  BodyId zone = world.add(triggerBox({2.f, 1.f, 0.f}, {0.5f, 0.5f, 0.5f}));
  BodyId crate = world.add(staticBox({5.f, 1.f, 0.f}, {0.5f, 0.5f, 0.5f}, kFurnitureLayer));
};

TEST_F(PhysicsQueries, RayFiltersByLayerAndTriggersAndReportsDistance) {
  struct Case {
    const char* name;
    std::uint32_t mask;
    bool hitTriggers;
    float maxDistance;
    BodyId expected;  // kNoBody: no hit
    float distance;
  };
  const Case cases[] = {
      {"all layers", kAllLayers, false, 10.f, crate, 4.5f},
      {"triggers too", kAllLayers, true, 10.f, zone, 1.5f},
      {"only layer 0", layerBit(0), false, 10.f, kNoBody, 0.f},
      {"all but furniture", ~layerBit(kFurnitureLayer), false, 10.f, kNoBody, 0.f},
      {"too short", kAllLayers, false, 4.4f, kNoBody, 0.f},
      {"infinite reach", kAllLayers, false, std::numeric_limits<float>::infinity(), crate, 4.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = world.raycast({0.f, 1.f, 0.f}, {2.f, 0.f, 0.f}, c.maxDistance, c.mask,
                                   c.hitTriggers);
    if (c.expected == kNoBody) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.f, 1e-3f);
  }
}

TEST_F(PhysicsQueries, SphereCastStopsOneRadiusShortOfTheSurface) {
  const auto hit = world.sphereCast({0.f, 1.f, 0.f}, 0.4f, {1.f, 0.f, 0.f}, 10.f, kAllLayers);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, crate);
  EXPECT_NEAR(hit->distance, 4.1f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);

  const auto down = world.sphereCast({0.f, 3.f, 0.f}, 0.4f, {0.f, -1.f, 0.f}, 5.f, layerBit(0));
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->body, floor);
  EXPECT_NEAR(down->distance, 2.6f, 1e-3f);
  EXPECT_NEAR(down->normal.y, 1.f, 1e-3f);
}

TEST_F(PhysicsQueries, CastsLookPastTheBodyTheyStartIn) {
  // From inside the crate looking back towards the origin: the crate is skipped, the zone hit.
  const auto ray = world.raycast({5.f, 1.f, 0.f}, {-1.f, 0.f, 0.f}, 10.f, kAllLayers, true);
  ASSERT_TRUE(ray.has_value());
  EXPECT_EQ(ray->body, zone);
  EXPECT_NEAR(ray->distance, 2.5f, 1e-3f);

  // The follow camera's cast up from the player's pivot must not stop on the player itself.
  World room;
  const BodyId ceiling = room.add(staticBox({0.f, 3.5f, 0.f}, {5.f, 0.5f, 5.f}));
  room.add(playerCapsule({0.f, 0.f, 0.f}));
  const auto up = room.sphereCast({0.f, 1.f, 0.f}, 0.4f, {0.f, 1.f, 0.f}, 5.f, kAllLayers);
  ASSERT_TRUE(up.has_value());
  EXPECT_EQ(up->body, ceiling);
  EXPECT_NEAR(up->distance, 1.6f, 1e-3f);
}

TEST_F(PhysicsQueries, ACastStartingAHairOutsideABodyStillReportsIt) {
  // The crate's near face is at x = 4.5 and it has never moved. A start inside it is looked past;
  // one whose sphere stops 50 micrometres short of the face is not inside, and hits at once.
  struct Case {
    const char* name;
    float startX;
    BodyId expected;
  };
  const Case cases[] = {
      {"just outside", 4.5f - 0.4f - 5e-5f, crate},
      {"overlapping the face", 4.5f - 0.4f + 0.05f, kNoBody},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = world.sphereCast({c.startX, 1.f, 0.f}, 0.4f, {1.f, 0.f, 0.f}, 10.f, kAllLayers);
    if (c.expected == kNoBody) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, c.expected);
    EXPECT_NEAR(hit->distance, 0.f, 1e-3f);
  }
}

TEST_F(PhysicsQueries, QueriesFollowTeleportsLayerChangesAndDisabling) {
  const glm::vec3 eye{0.f, 1.f, 0.f};
  const glm::vec3 ahead{1.f, 0.f, 0.f};
  world.setPose(crate, {3.f, 1.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  EXPECT_NEAR(world.raycast(eye, ahead, 10.f, kAllLayers)->distance, 2.5f, 1e-3f);

  world.setLayer(crate, 7);
  EXPECT_FALSE(world.raycast(eye, ahead, 10.f, ~layerBit(7)).has_value());

  world.setEnabled(crate, false);
  EXPECT_FALSE(world.raycast(eye, ahead, 10.f, kAllLayers).has_value());
  EXPECT_TRUE(world.overlapSphere({3.f, 1.f, 0.f}, 0.2f, kAllLayers).empty());
}

TEST_F(PhysicsQueries, OverlapSphereListsIdsInOrder) {
  // Centred between zone and crate, reaching both and the floor.
  const glm::vec3 centre{3.5f, 0.5f, 0.f};
  EXPECT_EQ(world.overlapSphere(centre, 1.2f, kAllLayers), (std::vector<BodyId>{floor, crate}));
  EXPECT_EQ(world.overlapSphere(centre, 1.2f, kAllLayers, true),
            (std::vector<BodyId>{floor, zone, crate}));
  EXPECT_EQ(world.overlapSphere(centre, 1.2f, layerBit(kFurnitureLayer)),
            (std::vector<BodyId>{crate}));
  EXPECT_TRUE(world.overlapSphere({3.5f, 3.f, 0.f}, 0.5f, kAllLayers).empty());
}

TEST_F(PhysicsQueries, MalformedQueriesAreRejected) {
  const glm::vec3 eye{0.f, 1.f, 0.f};
  EXPECT_THROW(world.raycast(eye, glm::vec3(0.f), 1.f, kAllLayers), std::invalid_argument);
  EXPECT_THROW(world.raycast(eye, {1.f, 0.f, 0.f}, -1.f, kAllLayers), std::invalid_argument);
  EXPECT_THROW(world.raycast(eye, {1.f, 0.f, 0.f}, std::nanf(""), kAllLayers),
               std::invalid_argument);
  EXPECT_THROW(world.sphereCast(eye, 0.f, {1.f, 0.f, 0.f}, 1.f, kAllLayers),
               std::invalid_argument);
  EXPECT_THROW(world.overlapSphere({std::nanf(""), 0.f, 0.f}, 1.f, kAllLayers),
               std::invalid_argument);
  EXPECT_FALSE(world.raycast(eye, {1.f, 0.f, 0.f}, 0.f, kAllLayers).has_value());
}

}  // namespace
}  // namespace physics_test
