// Trigger zones as the player meets them: walking through, zones hidden or switched off while the
// player stands inside, zones carried onto the player, and game code reacting inside the events.
#include <functional>

#include "fixture.h"

namespace physics_components_test {
namespace {

using Strings = std::vector<std::string>;

struct WalkCase {
  const char* name;
  json player;  // the walking object(s)
  Strings zoneHears;
  std::vector<std::pair<const char*, Strings>> playerSideHears;
};

class WalkThrough : public PhysicsFixture, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkThrough, OneEnterAndOneExitSeenByBothObjects) {
  const WalkCase& c = GetParam();
  json zone = object("Zone", {4, 1, 0}, json::array({box({2, 2, 2}, true), {{"type", "TriggerProbe"}}}));
  load(json::array({floorObject(), zone, c.player}));
  find("Player")->Get<Walker>()->pace = {2, 0, 0};
  seconds(5);

  ASSERT_GT(find("Player")->transform().position().x, 6.f) << "the player should have walked past the zone";
  EXPECT_EQ(heard("Zone"), c.zoneHears);
  for (auto& [path, expected] : c.playerSideHears) EXPECT_EQ(heard(path), expected) << path;
}

json childBodyPlayer() {
  json body = object("Body", {0, 0, 0},
                     json::array({{{"type", "CapsuleCollider"}, {"radius", 0.4}, {"height", 2}, {"center", {0, 1, 0}}},
                                  {{"type", "TriggerProbe"}}}));
  return object("Player", {0, 0, 0},
                json::array({{{"type", "PhysicsBody"}, {"mass", 60}, {"freezeRotation", true}},
                             {{"type", "Walker"}},
                             {{"type", "TriggerProbe"}}}),
                {{"children", json::array({body})}});
}

// The player's own trigger volume, riding along with its capsule.
json playerWithSensor() {
  json sensor = object(
      "Sensor", {0, 1, 0},
      json::array({{{"type", "SphereCollider"}, {"radius", 0.6}, {"isTrigger", true}}, {{"type", "TriggerProbe"}}}));
  json p = object("Player", {0, 0, 0}, playerComponents(), {{"children", json::array({sensor})}});
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WalkThrough,
    ::testing::Values(WalkCase{"capsule_on_the_body",
                               object("Player", {0, 0, 0}, playerComponents()),
                               {"enter Player", "exit Player"},
                               {{"Player", {"enter Zone", "exit Zone"}}}},
                      // The rigid body's object hears what its child's collider meets, once per event.
                      WalkCase{"capsule_on_a_child",
                               childBodyPlayer(),
                               {"enter Body", "exit Body"},
                               {{"Player", {"enter Zone", "exit Zone"}}, {"Player/Body", {"enter Zone", "exit Zone"}}}},
                      // Two volumes of one body: the zone meets each (the wider sensor first in, last out), the
                      // body's object hears both pairs, and the two volumes never meet each other.
                      WalkCase{"capsule_and_own_trigger_volume",
                               playerWithSensor(),
                               {"enter Sensor", "enter Player", "exit Player", "exit Sensor"},
                               {{"Player", {"enter Zone", "enter Zone", "exit Zone", "exit Zone"}},
                                {"Player/Sensor", {"enter Zone", "exit Zone"}}}}),
    [](const auto& p) { return std::string(p.param.name); });

// The player stands inside a zone; then something happens to the zone or the player.
struct InsideCase {
  const char* name;
  std::function<void(engine::Engine&)> act;
};

class LeavingSilently : public PhysicsFixture, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(LeavingSilently, RaisesNoExit) {
  json zone = object("Zone", {0, 1, 0}, json::array({box({2, 2, 2}, true), {{"type", "TriggerProbe"}}}));
  load(json::array({floorObject(), zone, object("Player", {0, 0, 0}, playerComponents())}));
  frames(5);
  ASSERT_EQ(heard("Player"), (Strings{"enter Zone"}));

  GetParam().act(eng);
  frames(30);
  EXPECT_EQ(heard("Player"), (Strings{"enter Zone"}));
  if (engine::Node* z = find("Zone")) {
    EXPECT_EQ(z->Get<TriggerProbe>()->heard, (Strings{"enter Player"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingSilently,
    ::testing::Values(InsideCase{"zone_deactivated", [](engine::Engine& e) { e.FindPath("Zone")->SetShown(false); }},
                      InsideCase{
                          "zone_collider_disabled",
                          [](engine::Engine& e) { e.FindPath("Zone")->Get<engine::Collider>()->setEnabled(false); }},
                      InsideCase{"zone_destroyed", [](engine::Engine& e) { e.Destroy(e.FindPath("Zone")); }},
                      InsideCase{"player_deactivated", [](engine::Engine& e) { e.FindPath("Player")->SetShown(false); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsFixture, ReenabledZoneStillAroundThePlayerEntersAfresh) {
  json zone = object("Zone", {0, 1, 0}, json::array({box({2, 2, 2}, true)}));
  load(json::array({floorObject(), zone, object("Player", {0, 0, 0}, playerComponents())}));
  frames(5);
  auto* collider = find("Zone")->Get<engine::Collider>();
  collider->setEnabled(false);
  frames(5);
  collider->setEnabled(true);
  frames(5);
  EXPECT_EQ(heard("Player"), (Strings{"enter Zone", "enter Zone"}));
}

TEST_F(PhysicsFixture, ZoneCarriedByAnActorReachesAStandingPlayer) {
  // A static zone under an actor that moves by its transform (no rigid body anywhere).
  json zone = object("Zone", {0, 1, 0}, json::array({box({1, 2, 1}, true)}));
  json actor = object("Actor", {6, 0, 0}, json::array(), {{"children", json::array({zone})}});
  load(json::array({floorObject(), actor, object("Player", {0, 0, 0}, playerComponents())}));
  frames(5);
  ASSERT_TRUE(heard("Player").empty());
  find("Actor")->transform().setPosition({0, 0, 0});
  frames(2);
  EXPECT_EQ(heard("Player"), (Strings{"enter Zone"}));
}

TEST_F(PhysicsFixture, HandlersMayHideOtherZonesAndDestroyObjectsMidDelivery) {
  // Both zones are entered in the same step. The first enter hides the second zone and destroys a
  // bystander at once; the second zone's pending enter is dropped, nothing dangles.
  load(json::array({floorObject(),
                    object("ZoneA", {0, 1, 0}, json::array({box({2, 2, 2}, true), {{"type", "TriggerProbe"}}})),
                    object("ZoneB", {0, 1, 0}, json::array({box({2, 2, 2}, true), {{"type", "TriggerProbe"}}})),
                    object("Bystander", {0, 1, 0}, json::array({box({1, 1, 1}, true), {{"type", "TriggerProbe"}}})),
                    object("Player", {0, 0, 0}, playerComponents())}));
  auto* player = find("Player");
  auto* hook = player->Add<TriggerHook>();
  int calls = 0;
  hook->onEnter = [&](engine::Collider& other) {
    ++calls;
    if (other.node().name != "ZoneA") return;
    eng.FindPath("ZoneB")->SetShown(false);
    eng.DestroyAtOnce(eng.FindPath("Bystander"));
  };
  frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(heard("Player"), (Strings{"enter ZoneA"}));
  EXPECT_EQ(heard("ZoneA"), (Strings{"enter Player"}));
  EXPECT_TRUE(heard("ZoneB").empty());
  frames(30);
  EXPECT_EQ(heard("Player"), (Strings{"enter ZoneA"}));
}

}  // namespace
}  // namespace physics_components_test
