// The character controller on a small floor: speed, direction, turning, stopping, walls, slopes
// and the ground state the animation reads.
#include <algorithm>
#include <cmath>

#include "locomotion_fixture.h"

namespace locomotion_test {
namespace {

// Drives the character through the stick axes, steps the engine and then measures her transform,
// her body's velocity and the controller's own fields. The camera turns stick directions into
// world directions, so at its default heading a forward stick means +z. Turning advances in
// physics steps, so its timing is read from the fixed clock and not from a count of frames.
// Several tests also read the animator, which must receive the same ground state and input the
// controller holds.
constexpr float kPi = 3.14159265f;

class Walking : public LocomotionFixture {};

TEST_F(Walking, FullStickForwardIsHalfAnInputAndSettlesAtTwoUnitsPerSecondAlongTheCamerasForward) {
  build();
  camera->mouseX = 90;  // the view looks along +x; "forward" on the stick is +x now
  seconds(1);
  stick(0, 1);
  frames(1);
  // The input stays in the stick's own space: forward is on z even though the view looks along +x.
  EXPECT_EQ(cc->input, glm::vec3(0, 0, 0.5f));
  // These two seconds cover the speeding up and the turn towards +x, so the next second measures
  // steady walking.
  seconds(2);
  const glm::vec3 from = position();
  seconds(1);
  const glm::vec3 moved = position() - from;
  EXPECT_NEAR(moved.x, 2.0f, 0.05f) << "walks at half the running speed of 4";
  EXPECT_NEAR(moved.z, 0.0f, 0.02f);
  EXPECT_NEAR(moved.y, 0.0f, 0.01f);
  EXPECT_NEAR(cc->moveSpeed, cc->freeSpeed.runningSpeed, 1e-3f);
  EXPECT_NEAR(heading(), 90.0f, 0.5f) << "she faces her way";
}

TEST_F(Walking, TurnsTowardsHerWayAtSixteenRadiansPerSecond) {
  build();
  seconds(1);
  stick(0, -1);  // straight back: a half turn
  float last = heading();
  double lastFixed = eng.clock().fixedTime;
  float fastest = 0;
  double started = -1, finished = -1;
  for (int i = 0; i < 60 && finished < 0; ++i) {
    frames(1);
    const float now = heading();
    const double fixedNow = eng.clock().fixedTime;
    float turned = std::abs(now - last);
    if (turned > 180) turned = 360 - turned;
    if (turned > 0.01f && started < 0) started = lastFixed;
    if (fixedNow > lastFixed)
      fastest = std::max(fastest, glm::radians(turned) / static_cast<float>(fixedNow - lastFixed));
    if (std::abs(std::abs(now) - 180) < 0.01f) finished = fixedNow;
    last = now;
    lastFixed = fixedNow;
  }
  ASSERT_GE(started, 0) << "she never turned";
  ASSERT_GE(finished, 0) << "she never faced back";
  EXPECT_NEAR(fastest, 16.0f, 0.05f);
  // pi / 16 s at most one physics step late (the last step turns what is left).
  EXPECT_NEAR(finished - started, kPi / 16, 0.021);
}

TEST_F(Walking, SheComesToRestWithinHalfASecondOnceTheStickIsZeroed) {
  // As the game stops her: the stick axes alone, or the dialogue also clearing the input taken.
  for (bool clearTakenInput : {false, true}) {
    SCOPED_TRACE(clearTakenInput ? "input cleared too" : "stick only");
    build();
    stick(0, 1);
    seconds(2);
    ASSERT_NEAR(flatSpeed(), 2.0f, 0.1f);
    const glm::vec3 from = position();
    stick(0, 0);
    if (clearTakenInput) cc->input.x = cc->input.y = 0;
    // With the stick alone zeroed, the controller still holds the old input until this frame reads
    // the axes again.
    frames(1);
    EXPECT_EQ(cc->input, glm::vec3(0)) << "no fresh input from the next frame on";
    EXPECT_GT(flatSpeed(), 0.5f) << "she glides rather than freezing";
    seconds(0.5);
    EXPECT_LT(flatSpeed(), 0.1f);
    seconds(0.5);
    EXPECT_LT(flatSpeed(), 0.01f);
    EXPECT_LT(glm::length(position() - from), 0.6f);
  }
}

TEST_F(Walking, AWallStopsHer) {
  build(json::array({Box("Wall", {0, 1.5f, 3.1f}, {6, 3, 0.2f})}));  // face at z = 3
  stick(0, 1);
  seconds(5);
  // Her centre stops one capsule radius, 0.28, short of the face, at z = 2.72.
  EXPECT_NEAR(position().z, 3 - 0.28f, 0.03f);
  EXPECT_NEAR(position().x, 0, 0.02f);
  EXPECT_NEAR(position().y, 0, 0.02f);
  EXPECT_TRUE(cc->isGrounded);
}

// A cart pushed ahead of her has no body: her steps keep it out of a wall, head-on it stops there,
// met at a slant it slides along. Not pushing it (the control), the cart goes into the wall.
TEST_F(Walking, ACartPushedAheadStopsAtAWallOrSlidesAlongIt) {
  struct Case {
    const char* what;
    glm::vec2 stick;
    bool pushing;
    bool slides;  // she gets well along the wall
    float cut;    // how far a corner may come past the face: the cart is held as a rounded box
  };
  const Case cases[] = {
      {"head-on", {0, 1}, true, false, 0.02f},
      {"at a slant", {0.6f, 1}, true, true, 0.1f},
      {"not pushed: nothing holds it", {0, 1}, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json her = Player();
    her["children"] = json::array(
        {{{"name", "Hands"},
          {"children",
           json::array({{{"name", "Basket"},
                         {"position", {0, 0.75f, 0.9f}},
                         {"components", json::array({{{"type", "MeshRenderer"}, {"size", {0.7f, 0.5f, 0.9f}}}})}}})}}});
    build(json::array({Box("Wall", {0, 1.5f, 3.1f}, {20, 3, 0.2f})}), true, her);  // face at z = 3
    engine::Node* basket = find("Player/Hands/Basket");
    cc->pushing = c.pushing ? basket : nullptr;
    stick(c.stick.x, c.stick.y);
    float deepest = -1;  // how far the cart's front came past the wall's face
    for (int i = 0; i < 240; ++i) {
      frames(1);
      const engine::Transform& t = basket->transform();
      for (float side : {-0.35f, 0.f, 0.35f}) deepest = std::max(deepest, t.TransformPoint({side, 0, 0.45f}).z - 3);
    }
    if (c.pushing) {
      EXPECT_LT(deepest, c.cut) << "the cart's front stays out of the wall";
      EXPECT_GT(deepest, -0.2f) << "and comes up to it";
    } else {
      EXPECT_GT(deepest, 0.5f) << "without the check the cart passes into the wall";
    }
    if (c.slides) {
      EXPECT_GT(position().x, 1.5f) << "along the wall";
    }
    stick(0, 0);
  }
}

TEST_F(Walking, ClimbsSlopesUpToTheLimitAndNoSteeper) {
  struct Case {
    float degrees;
    float slopeLimit;
    bool climbs;
  };
  // 50 degrees the body alone would climb; the controller's limit keeps her at its foot.
  for (const Case& c : {Case{25, 75, true}, Case{50, 75, true}, Case{50, 40, false}, Case{80, 75, false}}) {
    SCOPED_TRACE(testing::Message() << c.degrees << " degrees, limit " << c.slopeLimit);
    build(json::array({Ramp("Ramp", c.degrees, 1.5f)}));
    // Set after build(), which loads a new controller for each case.
    cc->slopeLimit = c.slopeLimit;
    stick(0, 1);
    float highest = 0;
    for (int i = 0; i < 240; ++i) {
      frames(1);
      // The highest point is kept, not the last one, so a brief rise up a forbidden slope fails
      // the test even if she slides back down.
      highest = std::max(highest, position().y);
    }
    if (c.climbs)
      EXPECT_GT(highest, 1.0f);
    else
      EXPECT_LT(highest, 0.05f);
  }
}

TEST_F(Walking, GroundedUpARampAndTheAnimationHearsIt) {
  // The landing is flush with the ramp's top: 10 * sin 25 gives a height of 4.226, which equals
  // 4.126 plus half the landing's thickness. It starts at z = 10, just before the ramp ends at
  // about 10.06, so there is no gap or step to break her footing.
  build(json::array({Ramp("Ramp", 25, 1.0f, 10), Box("Landing", {0, 4.126f, 12.5f}, {3, 0.2f, 5})}));
  auto* anim = cc->animator;
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->updateMode, engine::AnimatorClock::InPhysicsStep);
  stick(0, 1);
  for (int i = 0; i < 60 * 6; ++i) {
    frames(1);
    ASSERT_TRUE(cc->isGrounded) << "frame " << i << " at " << position().y;
    ASSERT_LT(cc->groundDistance, cc->groundMinDistance) << "frame " << i;
    ASSERT_TRUE(anim->GetBool("IsGrounded"));
    ASSERT_FLOAT_EQ(anim->GetFloat("GroundDistance"), cc->groundDistance);
  }
  EXPECT_GT(position().y, 4.1f) << "she reached the landing";
  EXPECT_NEAR(anim->GetFloat("InputMagnitude"), 0.5f, 0.02f);
  EXPECT_NEAR(anim->GetFloat("InputVertical"), 0.5f, 0.02f);
}

TEST_F(Walking, OffAnEdgeSheIsAirborneAndTheAnimationHearsIt) {
  build(json::array(), true, Player({0, 3, 0}));
  frames(6);
  EXPECT_FALSE(cc->isGrounded);
  EXPECT_GT(cc->groundDistance, cc->groundMaxDistance);
  // The animator is read a frame after the controller, so the airborne state has had time to reach
  // it.
  frames(1);
  EXPECT_FALSE(cc->animator->GetBool("IsGrounded"));
  EXPECT_GT(cc->animator->GetFloat("GroundDistance"), 0.5f);
  seconds(2);
  EXPECT_TRUE(cc->isGrounded);
  EXPECT_NEAR(position().y, 0, 0.02f);
  EXPECT_GE(cc->verticalVelocity, cc->limitFallVelocity);
}

TEST_F(Walking, JumpKeyJumpsOnlyFromTheGround) {
  build();
  seconds(0.5);
  auto& keys = eng.system<engine::InputSystem>();
  keys.queueKey(engine::Key::Space, true);
  frames(1);
  // Queued after the frame, so the press is seen on its own and the release falls in the next
  // frame.
  keys.queueKey(engine::Key::Space, false);
  EXPECT_TRUE(cc->isJumping);
  EXPECT_EQ(cc->animator->nextStateName(), "Jump");
  float highest = 0;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    highest = std::max(highest, position().y);
  }
  EXPECT_GT(highest, 0.5f);
  EXPECT_FALSE(cc->isJumping) << "a jump lasts jumpTimer";
  // Fatal, because the second press proves nothing unless she is still in the air after these 30
  // frames.
  ASSERT_FALSE(cc->isGrounded);
  keys.queueKey(engine::Key::Space, true);
  frames(1);
  keys.queueKey(engine::Key::Space, false);
  EXPECT_FALSE(cc->isJumping) << "no second jump in the air";
  seconds(2);
  EXPECT_TRUE(cc->isGrounded);
}

}  // namespace
}  // namespace locomotion_test
