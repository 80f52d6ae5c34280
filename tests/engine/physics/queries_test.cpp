#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <random>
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
    const auto hit = world.raycast({0.f, 1.f, 0.f}, {2.f, 0.f, 0.f}, c.maxDistance, c.mask, c.hitTriggers);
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
  EXPECT_EQ(world.overlapSphere(centre, 1.2f, kAllLayers, true), (std::vector<BodyId>{floor, zone, crate}));
  EXPECT_EQ(world.overlapSphere(centre, 1.2f, layerBit(kFurnitureLayer)), (std::vector<BodyId>{crate}));
  EXPECT_TRUE(world.overlapSphere({3.5f, 3.f, 0.f}, 0.5f, kAllLayers).empty());
}

TEST_F(PhysicsQueries, MalformedQueriesAreRejected) {
  const glm::vec3 eye{0.f, 1.f, 0.f};
  EXPECT_THROW(world.raycast(eye, glm::vec3(0.f), 1.f, kAllLayers), std::invalid_argument);
  EXPECT_THROW(world.raycast(eye, {1.f, 0.f, 0.f}, -1.f, kAllLayers), std::invalid_argument);
  EXPECT_THROW(world.raycast(eye, {1.f, 0.f, 0.f}, std::nanf(""), kAllLayers), std::invalid_argument);
  EXPECT_THROW(world.sphereCast(eye, 0.f, {1.f, 0.f, 0.f}, 1.f, kAllLayers), std::invalid_argument);
  EXPECT_THROW(world.overlapSphere({std::nanf(""), 0.f, 0.f}, 1.f, kAllLayers), std::invalid_argument);
  EXPECT_FALSE(world.raycast(eye, {1.f, 0.f, 0.f}, 0.f, kAllLayers).has_value());
}


// A cluttered room of boxes (some turned), spheres and capsules, and the same bodies one to a world
// of its own: the nearest hit in the room must be the nearest of the single bodies' hits, whatever
// order the room's bounds offer the bodies in and however early a cast stops looking.
struct ClutteredRoom : ::testing::Test {
  std::vector<BodyDesc> bodies;
  World room;
  std::vector<std::unique_ptr<World>> alone;

  void SetUp() override {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-8.f, 8.f), size(0.1f, 1.5f), turn(-3.f, 3.f);
    for (int i = 0; i < 60; ++i) {
      BodyDesc desc =
          staticBox({place(random), place(random), place(random)}, {size(random), size(random), size(random)});
      if (i % 3 == 1) {
        desc.shape.kind = Shape::Kind::Sphere;
        desc.shape.radius = size(random);
      } else if (i % 3 == 2) {
        desc.shape.kind = Shape::Kind::Capsule;
        desc.shape.radius = 0.5f * size(random);
        desc.shape.height = 4.f * desc.shape.radius + size(random);
      }
      if (i % 2 == 0)
        desc.rotation = glm::angleAxis(turn(random), glm::normalize(glm::vec3{place(random), 8.f, place(random)}));
      if (i % 5 == 0) desc.kind = BodyKind::Kinematic;  // kept among the movers' bounds
      bodies.push_back(desc);
      room.add(desc);
      alone.push_back(std::make_unique<World>());
      alone.back()->add(desc);
    }
  }

  // Every cast alike in the room and alone; `cast` gives a world's hit.
  template <class Cast>
  void expectNearestOfAll(Cast cast, int casts) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-10.f, 10.f);
    int hits = 0;
    for (int i = 0; i < casts; ++i) {
      const glm::vec3 from{place(random), place(random), place(random)};
      // Mostly at a body, give or take a metre, so that most casts meet something on the way.
      const glm::vec3 aim = bodies[static_cast<size_t>(i) % bodies.size()].position +
                            0.1f * glm::vec3{place(random), place(random), place(random)};
      glm::vec3 direction = aim - from;
      if (i % 5 == 0) {  // straight along an axis, as a ground probe goes: flat along the other two
        const int axis = std::abs(direction.x) > std::abs(direction.y)
                             ? (std::abs(direction.x) > std::abs(direction.z) ? 0 : 2)
                             : (std::abs(direction.y) > std::abs(direction.z) ? 1 : 2);
        const float along = direction[axis];
        direction = glm::vec3(0.f);
        direction[axis] = along;
      }
      const float reach = i % 4 == 0 ? 3.f : 30.f;
      std::optional<Hit> nearest;
      float secondDistance = std::numeric_limits<float>::infinity();
      for (size_t b = 0; b < alone.size(); ++b) {
        auto hit = cast(*alone[b], from, direction, reach);
        if (!hit) continue;
        hit->body = static_cast<BodyId>(b + 1);
        if (!nearest || hit->distance < nearest->distance) {
          if (nearest) secondDistance = nearest->distance;
          nearest = hit;
        } else {
          secondDistance = std::min(secondDistance, hit->distance);
        }
      }
      const auto found = cast(room, from, direction, reach);
      SCOPED_TRACE(i);
      ASSERT_EQ(found.has_value(), nearest.has_value());
      if (!found) continue;
      ++hits;
      EXPECT_NEAR(found->distance, nearest->distance, 1e-4f);
      if (secondDistance - nearest->distance > 1e-3f) {
        EXPECT_EQ(found->body, nearest->body);
      }
    }
    EXPECT_GT(hits, casts / 3);  // the room is cluttered enough for the test to mean something
  }

  void checkBothTrees() {
    const auto ray = [](World& w, glm::vec3 from, glm::vec3 dir, float reach) {
      return w.raycast(from, dir, reach, kAllLayers);
    };
    const auto sphere = [](World& w, glm::vec3 from, glm::vec3 dir, float reach) {
      return w.sphereCast(from, 0.3f, dir, reach, kAllLayers);
    };
    expectNearestOfAll(ray, 400);
    expectNearestOfAll(sphere, 200);
  }
};

TEST_F(ClutteredRoom, AFanOfRaysAnswersEachRayAsItsOwnCastDoes) {
  std::mt19937 random(8);
  std::uniform_real_distribution<float> place(-10.f, 10.f), spread(-0.3f, 0.3f);
  for (int i = 0; i < 200; ++i) {
    if (i == 100)
      for (int s = 0; s < 4; ++s) room.step(kStep);
    const glm::vec3 from{place(random), place(random), place(random)};
    const glm::vec3 ahead = bodies[static_cast<size_t>(i) % bodies.size()].position - from;
    glm::vec3 directions[4];
    const size_t count = 1 + static_cast<size_t>(i) % 4;
    for (size_t r = 0; r < count; ++r)
      directions[r] = ahead + glm::length(ahead) * glm::vec3{spread(random), spread(random), spread(random)};
    std::optional<Hit> fan[4];
    room.raycastFan(from, {directions, count}, 12.f, kAllLayers, {fan, count});
    for (size_t r = 0; r < count; ++r) {
      SCOPED_TRACE(testing::Message() << "fan " << i << " ray " << r);
      const auto single = room.raycast(from, directions[r], 12.f, kAllLayers);
      ASSERT_EQ(fan[r].has_value(), single.has_value());
      if (!single) continue;
      EXPECT_EQ(fan[r]->body, single->body);
      EXPECT_FLOAT_EQ(fan[r]->distance, single->distance);
    }
  }
}

TEST_F(ClutteredRoom, CastsFindTheNearestBodyAsCastingAtEachAloneDoes) {
  checkBothTrees();                              // bodies just added: all among the movers' bounds
  for (int i = 0; i < 4; ++i) room.step(kStep);  // the resting ones settle into the other tree
  checkBothTrees();
}

// Off a box's edge or corner (outside it along more than one of its axes), where a ray sees the
// box's corners sharp and the contact test sees them rounded by the box's margin.
bool offAnEdge(const BodyDesc& desc, glm::vec3 point) {
  if (desc.shape.kind != Shape::Kind::Box) return false;
  const glm::vec3 local = glm::inverse(desc.rotation) * (point - desc.position);
  int outside = 0;
  for (int axis = 0; axis < 3; ++axis) outside += std::abs(local[axis]) > desc.shape.halfExtents[axis];
  return outside > 1;
}

// Whether a cast starts inside a body is judged by the body's shape; the contact test behind
// overlapSphere is the measure. Starts inside and outside each kind of shape, turned.
TEST(CastStart, InsideOrOutsideIsJudgedAsTheContactTestJudgesIt) {
  const glm::quat turned = glm::angleAxis(0.7f, glm::normalize(glm::vec3{1.f, 2.f, 0.5f}));
  BodyDesc box = staticBox({1.f, 2.f, 3.f}, {0.5f, 0.2f, 1.f});
  BodyDesc sphere = box;
  sphere.shape.kind = Shape::Kind::Sphere;
  sphere.shape.radius = 0.6f;
  BodyDesc capsule = box;
  capsule.shape.kind = Shape::Kind::Capsule;
  capsule.shape.radius = 0.3f;
  capsule.shape.height = 1.6f;
  std::mt19937 random(3);
  for (const BodyDesc* shape : {&box, &sphere, &capsule}) {
    BodyDesc desc = *shape;
    desc.rotation = turned;
    World world;
    world.add(desc);
    int inside = 0, outside = 0;
    // Starts all about the body, within a few centimetres of its bounds; cast at its centre, a cast
    // from outside always meets it.
    std::uniform_real_distribution<float> around(-1.1f, 1.1f);
    for (int i = 0; i < 600; ++i) {
      const glm::vec3 start = desc.position + glm::vec3{around(random), around(random), around(random)};
      const glm::vec3 in = desc.position - start;
      if (glm::length(in) < 1e-3f || offAnEdge(desc, start)) continue;
      // A ball as small as a ray's point probe, or a camera's. (A ray itself can miss a turned box
      // from a few millimetres off its face, by the contact algorithm's tolerance, not the start.)
      const float radius = i % 2 == 0 ? 1e-3f : 0.25f;
      const bool touching = !world.overlapSphere(start, radius, kAllLayers).empty();
      const auto hit = world.sphereCast(start, radius, in, 3.f, kAllLayers);
      SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(desc.shape.kind) << " case " << i);
      EXPECT_EQ(hit.has_value(), !touching);
      (touching ? inside : outside) += 1;
    }
    EXPECT_GT(inside, 50);
    EXPECT_GT(outside, 50);
  }
}

}  // namespace
}  // namespace physics_test
