// The follow camera: its place behind the character, the pull-in at walls, turning by the touch
// pad and its limits, the cart's settings, and a scene without a main camera.
#include <cmath>

#include "locomotion_fixture.h"
#include "world/camera_clearance.h"

namespace locomotion_test {
namespace {

// Checks where the camera ends up when the scene or the input around the player changes. Each test
// builds a floor, a player and usually a camera rig through the fixture, lets frames run until the
// camera settles, then compares its position, distance, angles or fade with values worked out from
// the scene. The fixture's build must come first, because it fills in the input and camera
// pointers that the tests and helpers read. Walls are boxes given by centre and size, so the face
// that matters lies half a thickness from the centre.
constexpr const char* kMissing = "Missing a Camera with the tag MainCamera, please add one.";

class FollowCamera : public LocomotionFixture {
 protected:
  glm::vec3 cameraPosition() { return camera->transform().position(); }
  // The axes keep their values from frame to frame, so one call drags through every following
  // frame until a call with zeros ends the drag.
  void pad(float x, float y) {
    engine::Input::SetAxis("HorizontalTouch", x);
    engine::Input::SetAxis("VerticalTouch", y);
  }
};

TEST_F(FollowCamera, SitsBehindAndAboveHerAtTheDefaultDistance) {
  build();
  seconds(1);
  EXPECT_NEAR(camera->distance, 2.5f, 1e-3f);
  const glm::vec3 at = cameraPosition();
  EXPECT_NEAR(at.x, 0, 1e-3f);
  EXPECT_NEAR(at.y, 1.4f, 1e-3f);
  // She stands at the origin facing +z, so 2.5 behind her is z = -2.5, and with no pitch the
  // camera stays level with the pivot at 1.4.
  EXPECT_NEAR(at.z, -2.5f, 1e-3f);
  const glm::vec3 looks = camera->transform().forward();
  EXPECT_GT(looks.z, 0.99f) << "looking past her";
}

// Every ray to her figure ends inside her: what stands past her never hides her, what stands
// between does. Seen from behind, and from inside her.
TEST_F(FollowCamera, HerFigureIsHiddenOnlyByWhatStandsBetween) {
  // The wall between spans z -1.4 to -1.2, inside the stretch from the eye at -2.5 to her at 0.
  // The wall past her starts at z = 0.9, well outside her capsule radius of 0.28.
  struct Case {
    const char* what;
    glm::vec3 eye, boxAt, boxSize;
    bool seen;
  };
  for (const Case& c :
       {Case{"a wall past her", {0, 1.4f, -2.5f}, {0, 1.5f, 1.0f}, {6, 3, 0.2f}, true},
        Case{"a wall between", {0, 1.4f, -2.5f}, {0, 1.5f, -1.3f}, {6, 3, 0.2f}, false},
        Case{"a wall past her, seen from inside her", {0, 1.0f, 0}, {0, 1.5f, 1.0f}, {6, 3, 0.2f}, true}}) {
    SCOPED_TRACE(c.what);
    build(json::array({Box("Thing", c.boxAt, c.boxSize)}));
    seconds(0.05);
    const game::FigurePoints figure = game::FigureOf(input->node());
    EXPECT_EQ(game::InSight(c.eye, figure.at, &input->node(), engine::LayerMask::kEverything), c.seen);
  }
}

TEST_F(FollowCamera, PullsInWhenAWallComesBetweenAndGoesBackOut) {
  // The wall starts inactive so the camera first settles at full distance. Showing it later tests
  // the pull-in itself and not just a starting place.
  build(json::array({Box("Wall", {0, 1.5f, -1.3f}, {6, 3, 0.2f}, {}, false)}));  // face at z = -1.2
  seconds(1);
  ASSERT_NEAR(camera->distance, 2.5f, 1e-3f);
  find("Wall")->SetShown(true);
  seconds(0.5);
  EXPECT_LT(camera->distance, 1.25f);
  EXPECT_GT(cameraPosition().z, -1.2f) << "the camera stays on her side of the wall";
  seconds(2);
  EXPECT_GT(cameraPosition().z, -1.2f) << "and keeps there";
  find("Wall")->SetShown(false);
  seconds(1.5);
  EXPECT_NEAR(camera->distance, 2.5f, 0.01f);
  EXPECT_NEAR(cameraPosition().z, -2.5f, 0.01f);
}

TEST_F(FollowCamera, ALowShelfBetweenTheCameraAndHerMiddlePullsItInButNeverIntoHerHead) {
  struct Case {
    const char* what;
    float top, z;  // the shelf's top and its middle behind her
  };
  // The pivot is 1.4 up: a shelf top under that leaves the line to the pivot free but hides
  // her hips; a wall close behind leaves the camera nowhere to go but over her.
  for (const Case& c : {Case{"a shelf between", 1.2f, -1.2f}, Case{"a wall close behind", 3.0f, -0.55f}}) {
    SCOPED_TRACE(c.what);
    // Centring the box at half its height stands it on the floor. The close wall's near face is at
    // z = -0.4, only 0.12 behind her capsule's back.
    build(json::array({Box("Shelf", {0, c.top / 2, c.z}, {6, c.top, 0.3f})}));
    seconds(1.5);
    const glm::vec3 at = cameraPosition();
    // A straight line from these hips to the default camera place, 1.4 up and 2.5 back, is about
    // 1.02 high at the shelf's near face, z = -1.05. That is under the shelf top of 1.2, so the
    // shelf blocks it.
    const glm::vec3 hips = position() + glm::vec3(0, 0.75f, 0);
    EXPECT_LT(camera->distance, 2.5f) << "pulled in";
    EXPECT_GT(game::GapToCapsule(input->node(), at), 0.45f) << "nowhere near her head: she is not faded";
    EXPECT_FLOAT_EQ(camera->figureFade, 1);
    EXPECT_FALSE(engine::Physics::CastRay(hips, glm::normalize(at - hips), glm::length(at - hips)))
        << "her middle in sight";
    if (c.top > 1.4f) {
      EXPECT_GT(at.y, 1.7f + 0.3f) << "against the wall it rises and looks over her head";
    }
    // The ball is shrunk by 1 cm so that merely resting against a surface does not count as
    // touching it.
    EXPECT_FALSE(engine::Physics::SphereTouches(at, game::CameraBallRadius(*camera->Get<engine::Camera>()) - 0.01f))
        << "the near plane clear of the shelf: camera at " << at.x << ", " << at.y << ", " << at.z << " distance "
        << camera->distance << " lift " << camera->lift;
  }
}

TEST_F(FollowCamera, BackingIntoAWallItRisesOverHerSmoothlyAndFadesHerOnlyUpClose) {
  // Her figure: a head of her own and, under her hands, something she carries.
  json her = Player();
  her["children"] = json::array(
      {{{"name", "Head"}, {"position", {0, 1.55f, 0}}, {"components", json::array({{{"type", "MeshRenderer"}}})}},
       {{"name", "Hands"},
        {"children", json::array({{{"name", "Cart"}, {"components", json::array({{{"type", "MeshRenderer"}}})}}})}}});
  build(json::array({Box("Wall", {0, 1.5f, -2.6f}, {6, 3, 0.2f})}), true, her);  // face at z = -2.5
  auto* head = find("Player/Head")->Get<engine::MeshRenderer>();
  auto* cart = find("Player/Hands/Cart")->Get<engine::MeshRenderer>();
  seconds(0.5);
  stick(0, -1);  // towards the camera, until her back is at the wall
  // Offsets are measured from her, so her own walking does not count as camera movement in the
  // step check.
  glm::vec3 last = cameraPosition() - position();
  float worstStep = 0, lowest = 10;
  for (int i = 0; i < 240; ++i) {
    frames(1);
    const glm::vec3 offset = cameraPosition() - position();
    worstStep = std::max(worstStep, glm::length(offset - last));
    last = offset;
    lowest = std::min(lowest, game::GapToCapsule(input->node(), cameraPosition()));
    ASSERT_FALSE(engine::Physics::SphereTouches(
        cameraPosition(), game::CameraBallRadius(*camera->Get<engine::Camera>()) - 0.01f, engine::LayerMask::Of({0})))
        << "frame " << i << ": the near plane stays out of the wall";
  }
  // Her capsule's radius of 0.28 stops her centre at about z = -2.22, so passing -2.0 shows she
  // really backed up to the wall.
  EXPECT_LT(position().z, -2.0f) << "she reached the wall";
  EXPECT_LT(worstStep, 0.12f) << "the camera glides: no jump from one frame to the next";
  const glm::vec3 at = cameraPosition();
  EXPECT_GT(at.z, -2.5f) << "on her side of the wall";
  EXPECT_GT(at.y, 1.7f + 0.3f) << "it rose to look down over her head";
  const game::FigurePoints figure = game::FigureOf(input->node());
  EXPECT_TRUE(game::InSight(at, figure.at, &input->node(), engine::LayerMask::kEverything)) << "all of her in sight";
  EXPECT_FLOAT_EQ(head->fade, camera->figureFade);
  EXPECT_FLOAT_EQ(cart->fade, 1) << "what she carries never fades";
  // Full opacity is demanded only if the camera kept more than 0.45 from her capsule throughout.
  // If it came closer, the head only has to match the camera's own fade value.
  if (lowest > 0.45f) {
    EXPECT_FLOAT_EQ(head->fade, 1) << "never near enough to fade her";
  }
  stick(0, 0);
}

TEST_F(FollowCamera, PadDragRightRaisesMouseXByThreeTimesTheAxisEveryFrame) {
  build();
  const float before = camera->mouseX;
  pad(0.5f, 0);
  frames(10);
  // Ten frames at 3 times 0.5 add 15 degrees.
  EXPECT_NEAR(camera->mouseX, before + 10 * 3 * 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(input->touchx, 0.5f);
  pad(0, 0);
  seconds(1);
  // The x part of a level forward vector is the sine of its yaw, so this also relies on the pitch
  // having stayed at zero.
  EXPECT_NEAR(camera->transform().forward().x, std::sin(glm::radians(camera->mouseX)), 1e-3f)
      << "the view turned with it";
}

TEST_F(FollowCamera, VerticalDragStaysWithinTheLimits) {
  struct Case {
    float axis;
    float settles;
  };
  // Up lowers mouseY; the default limits are -40 and 80.
  for (const Case& c : {Case{2, -40}, Case{-2, 80}, Case{0.5f, -7.5f}}) {
    SCOPED_TRACE(c.axis);
    build();
    pad(0, c.axis);
    // The half drag gets only 5 frames: 5 * 3 * 0.5 = 7.5, short of either limit. The others move
    // 6 a frame for 60 frames, far past their limits, so only clamping can give -40 and 80.
    frames(c.axis == 0.5f ? 5 : 60);
    EXPECT_NEAR(camera->mouseY, c.settles, 1e-3f);
    pad(0, 0);
  }
}

TEST_F(FollowCamera, CartSettingsTakeEffectAndOutliveARetarget) {
  build();
  seconds(1);
  // What taking the cart writes.
  camera->defaultDistance = -0.2f;
  camera->height = 1.5f;
  camera->yMaxLimit = 10;
  seconds(1);
  EXPECT_NEAR(camera->distance, -0.2f, 1e-3f);
  const glm::vec3 at = cameraPosition();
  EXPECT_NEAR(at.y, 1.5f, 1e-3f);
  EXPECT_NEAR(at.z, 0.2f, 1e-3f) << "just in front of the pivot";
  pad(0, -5);
  // Unclamped, this drag would raise mouseY by 30 * 3 * 5 = 450, so it must stop at the new limit
  // of 10 and not at the default 80.
  frames(30);
  EXPECT_FLOAT_EQ(camera->mouseY, 10);
  pad(0, 0);
  // Setting the same character again must not bring the defaults back. The walk that follows
  // checks that the settings also hold while she moves.
  camera->SetMainTarget(&input->node());
  stick(0, 1);
  seconds(3);
  EXPECT_FLOAT_EQ(camera->defaultDistance, -0.2f);
  EXPECT_FLOAT_EQ(camera->height, 1.5f);
  EXPECT_FLOAT_EQ(camera->yMaxLimit, 10);
  EXPECT_NEAR(camera->distance, -0.2f, 1e-3f);
  EXPECT_NEAR(cameraPosition().y - position().y, 1.5f, 0.01f);
}

TEST_F(FollowCamera, RetargetFollowsTheNewCharacterFromItsHeading) {
  json other = Player({5, 0, 5}, 90);
  other["name"] = "Other";
  other["active"] = false;
  build(json::array({other}));
  seconds(0.5);
  engine::Node* o = find("Other");
  o->SetShown(true);
  camera->SetMainTarget(o);
  EXPECT_EQ(camera->target, o);
  EXPECT_EQ(camera->currentTarget, o);
  EXPECT_NEAR(camera->mouseX, 90, 1e-3f);
  // Read before any frame runs: the retarget itself sets heading and distance at once, with no
  // easing from the old character.
  EXPECT_EQ(camera->distance, camera->defaultDistance);
  seconds(1);
  // Facing 90 degrees is facing +x, so behind her is towards -x: 5 - 2.5 = 2.5, with z unchanged.
  EXPECT_NEAR(cameraPosition().x, 5 - 2.5f, 1e-2f);
  EXPECT_NEAR(cameraPosition().z, 5, 1e-2f);
  EXPECT_EQ(eng.FindComponents<game::ThirdPersonInput>().size(), 2u);
  int lookAts = 0;
  for (engine::Node* root : eng.allRoots()) lookAts += root->name == "targetLookAt";
  EXPECT_EQ(lookAts, 1) << "one look-at node however often she is re-targeted";
}

TEST_F(FollowCamera, WithoutAMainCameraTheMessageIsLoggedEveryFrameAndNothingBreaks) {
  build(json::array(), false);
  // Building already ran one frame, so the log is emptied to make the count cover just the 30
  // frames below.
  log.clear();
  stick(0, 1);
  engine::Input::SetAxis("HorizontalTouch", 1);
  frames(30);
  EXPECT_EQ(log.count(kMissing), 30);
  EXPECT_NEAR(position().x, 0, 1e-3f);
  EXPECT_NEAR(position().z, 0, 1e-3f) << "no direction basis, so no way to go";
}

}  // namespace
}  // namespace locomotion_test
