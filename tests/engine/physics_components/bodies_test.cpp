// Solid bodies through the component layer: standing on floors, stopping at walls, bodies moved
// by game code, and bad collider values.
#include <glm/geometric.hpp>

#include "fixture.h"

namespace physics_components_test {
namespace {

// The floor is 1 thick and centred at -0.5, so its top is at 0. The capsule starts with its feet 1
// m above that, and two seconds leave time to fall and settle.
TEST_F(PhysicsFixture, StaticFloorCarriesADynamicCapsule) {
  load(json::array({floorObject(), object("Player", {0, 1, 0}, playerComponents())}));
  seconds(2);
  auto* player = find("Player");
  EXPECT_NEAR(player->transform().position().y, 0.f, 0.05f) << "feet on the floor top";
  EXPECT_NEAR(player->Get<engine::PhysicsBody>()->velocity().y, 0.f, 0.05f);
}

TEST_F(PhysicsFixture, WallStopsAWalkingCapsule) {
  load(json::array({floorObject(), object("Wall", {3, 1, 0}, json::array({box({0.2f, 2, 6})})),
                    object("Player", {0, 0, 0}, playerComponents())}));
  // Unhindered, 2 m/s for 4 s would end at x = 8. The wall is 0.2 thick at x = 3, so its near face
  // is at 2.9 and a capsule of radius 0.4 stops near 2.5. The lower bound below proves that it got
  // that far.
  find("Player")->Get<Walker>()->pace = {2, 0, 0};
  seconds(4);
  const glm::vec3 p = find("Player")->transform().position();
  EXPECT_LT(p.x, 2.9f - 0.4f + 0.05f) << "the capsule's side rests against the wall's face";
  EXPECT_GT(p.x, 2.3f);
  EXPECT_NEAR(p.z, 0.f, 0.01f);
}

TEST_F(PhysicsFixture, GameCodeTurnsAndTeleportsADynamicBody) {
  load(json::array({floorObject(), object("Player", {0, 0, 0}, playerComponents())}));
  frames(10);
  auto* player = find("Player");
  // The turn goes through the transform and the move through the body; both must survive the
  // following steps. Ninety degrees about y brings forward round to +x.
  player->transform().setEulerAngles({0, 90, 0});
  player->Get<engine::PhysicsBody>()->MovePosition({5, 0, 5});
  frames(10);
  const glm::vec3 p = player->transform().position();
  EXPECT_NEAR(p.x, 5.f, 0.01f);
  EXPECT_NEAR(p.z, 5.f, 0.01f);
  EXPECT_NEAR(glm::dot(player->transform().forward(), glm::vec3(1, 0, 0)), 1.f, 1e-3f)
      << "a frozen body keeps the rotation game code gave it";
}

TEST_F(PhysicsFixture, BadColliderIsReportedByPathAndLeftOut) {
  // A zero width makes the collider invalid, and nesting it under House lets the test check that
  // the full path is logged.
  json bad = object("Wall", {3, 1, 0}, json::array({box({0, 2, 6})}));
  load(json::array({floorObject(), object("House", {0, 0, 0}, json::array(), {{"children", json::array({bad})}})}));
  frames(3);
  EXPECT_NE(lastError().find("House/Wall"), std::string::npos) << lastError();
  EXPECT_FALSE(find("House/Wall")->Get<engine::Collider>()->inWorld());
  // At height 1 the ray passes above the floor, so only the wall could have stopped it.
  EXPECT_FALSE(engine::Physics::CastRay({0, 1, 0}, {1, 0, 0}, 10.f));
  EXPECT_EQ(linesContaining("House/Wall"), 1) << "reported once, not every step";
}

TEST_F(PhysicsFixture, NonFiniteVelocityIsRefusedAndTheBodyKeepsGoing) {
  load(json::array({floorObject(), object("Player", {0, 0, 0}, playerComponents())}));
  auto* rb = find("Player")->Get<engine::PhysicsBody>();
  rb->setVelocity({1, 0, 0});
  // No frame runs between the calls, so the velocity read back must be the earlier 1.
  rb->setVelocity({std::nanf(""), 0, 0});
  EXPECT_NE(lastError().find("velocity"), std::string::npos);
  EXPECT_NEAR(rb->velocity().x, 1.f, 1e-6f);
}

}  // namespace
}  // namespace physics_components_test
