// The guidance as a player sees it: the edge marker's place on the rim of the screen, and the
// drawn arrow beside her in each house level's first view, its length showing.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "support/game_fixture.h"
#include "world/Arrow.h"
#include "world/EdgeMarker.h"
#include "world/ThirdPersonCamera.h"

namespace world_test {
namespace {

constexpr glm::vec2 kScreen{1920, 1080};

struct EdgeCase {
  const char* what;
  glm::vec2 seen;
  bool behind;
  bool shown;
  glm::vec2 at;  // where the marker stands, when shown
  float turn;
};

TEST(EdgeMarkerPlace, StandsOnTheRimTowardsTheTarget) {
  const EdgeCase cases[] = {
      {"on the screen", {900, 500}, false, false, {}, 0},
      {"on the screen's very edge", {1920, 0}, false, false, {}, 0},
      {"far right, level with the centre", {5000, 540}, false, true, {1830, 540}, 0},
      {"far left", {-3000, 540}, false, true, {90, 540}, 180},
      {"straight up: under the countdown's strip", {960, 9000}, false, true, {960, 910}, 90},
      {"straight down", {960, -400}, false, true, {960, 90}, -90},
      {"up and right: the side it reaches first", {2960, 1540}, false, true, {1700, 910}, 26.565f},
      {"behind, seen left of centre: it lies to the right", {600, 540}, true, true, {1830, 540}, 0},
      {"right behind: turn round", {960, 540}, true, true, {960, 90}, -90},
  };
  for (const EdgeCase& c : cases) {
    glm::vec2 at{-1};
    float turn = 999;
    const bool shown = game::EdgeMarker::Place(kScreen, c.seen, c.behind, 90, 170, &at, &turn);
    EXPECT_EQ(shown, c.shown) << c.what;
    if (!shown || !c.shown) continue;
    EXPECT_NEAR(at.x, c.at.x, 0.5f) << c.what;
    EXPECT_NEAR(at.y, c.at.y, 0.5f) << c.what;
    EXPECT_NEAR(turn, c.turn, 0.05f) << c.what;
  }
}

class FirstView : public testing_support::GameFixture, public ::testing::WithParamInterface<int> {};
using FirstViewOfLevelTwo = testing_support::GameFixture;

// Once she has the controls at the start of a level, the drawn arrow is on the screen, clear of
// her figure and of the countdown's strip, no tinier or larger than a thumb, and not end-on; or,
// when its target lies out of the view, the edge marker shows.
TEST_P(FirstView, ArrowReadsBesideHer) {
  startLevel(GetParam());
  frames(30);
  auto* arrow = eng.FindComponent<game::Arrow>();
  const engine::Camera* cam = engine::Camera::main();
  ASSERT_TRUE(arrow && cam);
  const engine::Node* her = eng.FindTagged("Player");
  ASSERT_NE(her, nullptr);
  const engine::Transform& t = arrow->pointer()->transform();
  const float half = game::Arrow::kPointerHalfLength * t.lossyScale().z;
  const glm::vec3 tail = cam->WorldToScreen(t.position() - t.forward() * half);
  const glm::vec3 tip = cam->WorldToScreen(t.position() + t.forward() * half);
  ASSERT_GT(tail.z, 0);
  ASSERT_GT(tip.z, 0);
  const float length = glm::length(glm::vec2(tip - tail));
  EXPECT_GT(length, 0.05f * kScreen.y) << "not a dot, not seen end-on";
  EXPECT_LT(length, 0.45f * kScreen.y) << "not filling the screen";
  for (const glm::vec3& p : {tail, tip}) {
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, kScreen.x);
    EXPECT_GT(p.y, 0);
    EXPECT_LT(p.y, kScreen.y - 150) << "below the countdown";
  }
  // Her figure: from her feet to the top of her head, about her shoulders' width.
  const glm::vec3 feet = her->transform().position();
  const glm::vec3 low = cam->WorldToScreen(feet), high = cam->WorldToScreen(feet + glm::vec3(0, 1.8f, 0));
  const float width = 0.3f * std::abs(low.y - high.y);
  const glm::vec2 mid = (glm::vec2(tail) + glm::vec2(tip)) * 0.5f;
  for (float f : {0.f, 0.25f, 0.5f, 0.75f, 1.f}) {
    const glm::vec2 p = glm::mix(glm::vec2(tail), glm::vec2(tip), f);
    const bool inside = std::abs(p.x - low.x) < width && p.y > low.y && p.y < high.y;
    EXPECT_FALSE(inside) << "a point of the arrow over her at " << p.x << "," << p.y << " (mid " << mid.x << ")";
  }
}

// In play (the controls up), the marker shows exactly while the target lies out of the view, on
// the side of the screen towards it and turned to point there; an on-screen target hides it, and
// so does taking the controls away.
TEST_F(FirstViewOfLevelTwo, MarkerShowsOnlyForATargetOutOfView) {
  startLevel(2);
  engine::Node* controls = must("Canvas/Controls");
  controls->SetShown(true);
  frames(3);
  auto* arrow = eng.FindComponent<game::Arrow>();
  const engine::Camera* cam = engine::Camera::main();
  engine::Node* marker = must("Canvas/HUD/EdgeMarker");
  ASSERT_TRUE(arrow && arrow->Target && cam);
  const glm::vec3 seen = cam->WorldToScreen(arrow->Target->transform().position());
  const bool out = seen.z <= 0 || seen.x < 0 || seen.x > kScreen.x || seen.y < 0 || seen.y > kScreen.y;
  ASSERT_TRUE(out) << "level 2 starts with its first target out of view";
  ASSERT_TRUE(marker->shownInTree());
  const glm::vec2 at = marker->Get<engine::LayoutRect>()->screenRect().center();
  glm::vec2 towards = glm::vec2(seen) - kScreen * 0.5f;
  if (seen.z <= 0) towards = -towards;
  const glm::vec2 from = at - kScreen * 0.5f;
  EXPECT_GT(glm::dot(glm::normalize(from), glm::normalize(towards)), 0.99f) << "on the line towards the target";
  const glm::quat turn = marker->transform().localRotation();
  const glm::vec2 pointing = glm::vec2(turn * glm::vec3(1, 0, 0));
  EXPECT_GT(glm::dot(pointing, glm::normalize(towards)), 0.99f) << "turned to point at it";

  // A target straight ahead of the camera: no marker.
  engine::Node* ahead = must("TargetPoints/Marker0");
  ahead->transform().setPosition(cam->transform().position() + cam->transform().forward() * 4.f);
  arrow->Target = ahead;
  frames(1);
  EXPECT_FALSE(marker->shownInTree());

  // Out of view again, but she no longer has the controls (a dialogue, a cut-scene): no marker.
  ahead->transform().setPosition(cam->transform().position() - cam->transform().forward() * 4.f);
  controls->SetShown(false);
  frames(1);
  EXPECT_FALSE(marker->shownInTree());
  controls->SetShown(true);
  frames(1);
  EXPECT_TRUE(marker->shownInTree());
}

// Risen over her against a wall the camera looks steeply down, or stands right over her head: the
// arrow is still drawn inside the picture at a readable size, and never under the lens.
class ArrowUnderARisenCamera : public testing_support::GameFixture {
 protected:
  // Level 5 in play with the follow camera held still, so each case can stand it where it likes.
  void SetUp() override {
    startLevel(5);
    frames(30);
    follow = eng.FindComponent<game::ThirdPersonCamera>();
    arrow = eng.FindComponent<game::Arrow>();
    cam = engine::Camera::main();
    ASSERT_TRUE(follow && arrow && cam && follow->currentTarget);
    follow->setEnabled(false);
  }
  void TearDown() override {
    if (follow) follow->setEnabled(true);
  }
  const engine::Node& her() const { return *follow->currentTarget; }
  void standCamera(glm::vec3 eye) {
    const glm::vec3 feet = her().transform().position();
    follow->transform().setPositionAndRotation(eye, engine::LookRotation(feet + glm::vec3(0, 1.2f, 0) - eye));
  }
  static void ExpectOnScreen(glm::vec3 p) {
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, kScreen.x);
    EXPECT_GT(p.y, 0);
    EXPECT_LT(p.y, kScreen.y);
  }
  game::ThirdPersonCamera* follow = nullptr;
  game::Arrow* arrow = nullptr;
  const engine::Camera* cam = nullptr;
};

TEST_F(ArrowUnderARisenCamera, StaysInThePictureAtAReadableSize) {
  const glm::vec3 feet = her().transform().position();
  const glm::vec3 back = -her().transform().forward(), side = her().transform().right();
  struct Case {
    const char* what;
    glm::vec3 at;  // from her feet
  };
  const Case cases[] = {
      {"right over her head, looking down at her", {0.05f * back + glm::vec3(0, 2.5f, 0)}},
      {"risen close behind her", {0.4f * back + glm::vec3(0, 2.5f, 0)}},
      {"risen behind and to her side", {0.5f * back + 0.5f * side + glm::vec3(0, 2.4f, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standCamera(feet + c.at);
    frames(2);
    const engine::Transform& t = arrow->pointer()->transform();
    const float half = game::Arrow::kPointerHalfLength * t.lossyScale().z;
    const glm::vec3 tail = cam->WorldToScreen(t.position() - t.forward() * half);
    const glm::vec3 tip = cam->WorldToScreen(t.position() + t.forward() * half);
    EXPECT_GT(std::min(tail.z, tip.z), 1.0f) << "well clear of the lens";
    const float length = glm::length(glm::vec2(tip - tail));
    EXPECT_GT(length, 0.05f * kScreen.y) << "not a dot";
    EXPECT_LT(length, 0.45f * kScreen.y) << "not filling the screen";
    ExpectOnScreen(tail);
    ExpectOnScreen(tip);
  }
}

// A solid between the camera and the arrow's place beside her (a door jamb seen past, a wall the
// camera rose against), though clear of her: the arrow moves where the camera sees it, still
// inside the picture.
TEST_F(ArrowUnderARisenCamera, MovesOutFromBehindWhatHidesItFromTheCamera) {
  const glm::vec3 eye = her().transform().position() - her().transform().forward() * 2.5f + glm::vec3(0, 2.6f, 0);
  standCamera(eye);
  frames(2);
  const auto hidden = [&](glm::vec3 p) {
    const glm::vec3 d = p - eye;
    engine::Physics::RayHit hit;
    return engine::Physics::CastRay(eye, glm::normalize(d), glm::length(d), engine::LayerMask::kEverything, &hit) &&
           hit.collider->node().name == "Jamb";
  };
  const glm::vec3 before = arrow->pointer()->transform().position();
  // A slab across the line of sight to it, halfway, square to the camera.
  engine::Node* jamb = eng.CreateObject("Jamb");
  jamb->transform().setPosition(glm::mix(eye, before, 0.5f));
  jamb->transform().LookAt(eye);
  jamb->transform().setLocalScale({0.7f, 0.7f, 0.05f});
  jamb->Add<engine::BoxCollider>();
  frames(1);
  ASSERT_TRUE(hidden(before)) << "the slab stands between the camera and the arrow's first place";
  frames(2);
  const engine::Transform& t = arrow->pointer()->transform();
  EXPECT_FALSE(hidden(t.position())) << "still behind the slab at " << t.position().x << "," << t.position().z;
  const glm::vec3 seen = cam->WorldToScreen(t.position());
  EXPECT_GT(seen.z, 1.0f);
  ExpectOnScreen(seen);
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstView, ::testing::Values(1, 2, 4, 5, 6, 7, 9),
                         [](const ::testing::TestParamInfo<int>& l) { return "Level" + std::to_string(l.param); });

}  // namespace
}  // namespace world_test
