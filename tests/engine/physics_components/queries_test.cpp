// Ray, sphere and overlap queries through the component layer, filtered by the objects' layers.
#include <cmath>

#include "fixture.h"

namespace physics_components_test {
namespace {

using engine::LayerMask;
using engine::Physics::QueryTriggers;
using engine::Physics::RayHit;

constexpr int kFurniture = 8;

// A column of targets at x = z = 0: floor top at y = 0, shelf from 1.9 to 2.1 on its own layer,
// and a trigger zone from 3 to 5. The player stands aside at x = 5, clear of the downward rays.
// One frame runs before any query. A scene that fails to load is a fatal failure in SetUp, so
// googletest skips the test body.
class QueryFixture : public PhysicsFixture {
 protected:
  void SetUp() override {
    load(json::array({floorObject(), object("Shelf", {0, 2, 0}, json::array({box({2, 0.2f, 2})}), {{"layer", kFurniture}}),
                      object("Zone", {0, 4, 0}, json::array({box({2, 2, 2}, true)})),
                      object("Player", {5, 0, 0}, playerComponents())}));
    frames(1);
  }
};

struct RayCase {
  const char* name;
  std::uint32_t mask;
  QueryTriggers triggers;
  const char* hitObject;  // null: no hit
  // Measured down from y = 10, so it is 10 minus the height of the surface: 10 - 2.1 = 7.9 for the
  // shelf. Not read when no hit is expected.
  float distance;
};

class RaycastThroughLayers : public QueryFixture, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastThroughLayers, HitsTheFirstColliderTheMaskLetsThrough) {
  const RayCase& c = GetParam();
  RayHit hit;
  const bool found = engine::Physics::CastRay({0, 10, 0}, {0, -1, 0}, 100.f, c.mask, &hit, c.triggers);
  // A miss ends here, before anything reads the collider in hit.
  if (!c.hitObject) {
    EXPECT_FALSE(found);
    return;
  }
  ASSERT_TRUE(found);
  ASSERT_NE(hit.collider, nullptr);
  EXPECT_EQ(hit.collider->node().name, c.hitObject);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
}

// The first two rows differ only in trigger handling, which moves the hit from the shelf to the
// zone above it. In the rows that expect the floor, the mask removes the shelf and Ignore removes
// the zone. The row names become test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastThroughLayers,
    ::testing::Values(RayCase{"everything_skips_triggers", LayerMask::kEverything, QueryTriggers::Ignore, "Shelf", 7.9f},
                      RayCase{"everything_with_triggers", LayerMask::kEverything, QueryTriggers::Collide, "Zone", 5.f},
                      RayCase{"default_layer_only", LayerMask::Bit(0), QueryTriggers::Ignore, "Floor", 10.f},
                      RayCase{"all_but_furniture", LayerMask::Except({kFurniture}), QueryTriggers::Ignore, "Floor", 10.f},
                      RayCase{"furniture_only", LayerMask::Bit(kFurniture), QueryTriggers::Ignore, "Shelf", 7.9f},
                      RayCase{"nothing", LayerMask::kNothing, QueryTriggers::Ignore, nullptr, 0.f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(QueryFixture, GroundProbeFromInsideThePlayerFindsTheFloor) {
  RayHit hit;
  // The sphere starts wholly inside the player's capsule, and the mask does not single the player
  // out, so this also checks that the starting overlap is not returned as the hit. Its lowest
  // point is 0.5 - 0.3 = 0.2 above the floor, hence the distance.
  ASSERT_TRUE(engine::Physics::CastSphere({5, 0.5f, 0}, 0.3f, {0, -1, 0}, 1.f, LayerMask::Bit(0), &hit));
  EXPECT_EQ(hit.collider->node().name, "Floor");
  EXPECT_NEAR(hit.distance, 0.2f, 0.01f);
}

TEST_F(QueryFixture, OverlapsListCollidersOnTheMask) {
  const auto around = engine::Physics::SphereOverlap({0, 2, 0}, 0.5f);
  // The sphere spans y 1.5 to 2.5, which meets the shelf but reaches neither the floor at 0 nor
  // the zone from 3 up.
  ASSERT_EQ(around.size(), 1u);
  EXPECT_EQ(around[0]->node().name, "Shelf");
  EXPECT_FALSE(engine::Physics::SphereTouches({0, 2, 0}, 0.5f, LayerMask::Bit(0)));
  EXPECT_TRUE(engine::Physics::SphereTouches({0, 4, 0}, 0.5f, LayerMask::kEverything, QueryTriggers::Collide));
}

TEST_F(QueryFixture, MovedStaticColliderIsSeenAfterTheNextStep) {
  auto* shelf = find("Shelf");
  shelf->transform().setPosition({0, 2, 6});
  frames(2);
  // Masked to furniture, so the floor beneath cannot count as a hit at the place the shelf has
  // left.
  EXPECT_FALSE(engine::Physics::CastRay({0, 10, 0}, {0, -1, 0}, 100.f, LayerMask::Bit(kFurniture)));
  EXPECT_TRUE(engine::Physics::CastRay({0, 10, 6}, {0, -1, 0}, 100.f, LayerMask::Bit(kFurniture)));
}

// A static body is left alone until its object moves; these are the ways it may be changed.
TEST_F(PhysicsFixture, StaticColliderFollowsParentMovesMarkedEditsAndARigidBodyAddedAbove) {
  load(json::array({floorObject(),
                    object("Stand", {0, 0, 0}, json::array(),
                           {{"children", json::array({object("Shelf", {0, 2, 0}, json::array({box({2, 0.2f, 2})}))})}})}));
  frames(1);
  // Height of the first surface under (0, 10, 6). A miss gives -1, which matches none of the
  // expected heights.
  const auto shelfTop = [] {
    engine::Physics::RayHit hit;
    if (!engine::Physics::CastRay({0, 10, 6}, {0, -1, 0}, 100.f, engine::LayerMask::kEverything, &hit)) return -1.f;
    return 10.f - hit.distance;
  };
  find("Stand")->transform().setPosition({0, 0, 6});  // the parent moves, carrying the shelf
  frames(1);
  EXPECT_NEAR(shelfTop(), 2.1f, 1e-3f);

  auto* shelf = find("Stand/Shelf")->Get<engine::BoxCollider>();
  shelf->size = {2, 1, 2};
  // Writing size is a plain field edit; this call marks it. The top then rises from 2 + 0.1 to 2 +
  // 0.5.
  shelf->MarkChanged();
  frames(1);
  EXPECT_NEAR(shelfTop(), 2.5f, 1e-3f);

  find("Stand")->Add<engine::PhysicsBody>();  // now the shelf falls with it
  seconds(1);
  // The shelf is now 1 thick, so lying flat on the floor its centre is near 0.5, down from 2.
  EXPECT_LT(find("Stand/Shelf")->transform().position().y, 1.f);
}

TEST_F(QueryFixture, BadQueryArgumentsLogAndMiss) {
  EXPECT_FALSE(engine::Physics::CastRay({0, 10, 0}, {0, 0, 0}, 100.f));
  EXPECT_FALSE(engine::Physics::CastSphere({0, 10, 0}, -1.f, {0, -1, 0}, 100.f));
  EXPECT_FALSE(engine::Physics::CastRay({std::nanf(""), 10, 0}, {0, -1, 0}, 100.f));
  // One line for each refused call. The count covers the whole captured log, so loading the scene
  // must not add such a line either.
  EXPECT_EQ(linesContaining("Physics."), 3);
}

}  // namespace
}  // namespace physics_components_test
