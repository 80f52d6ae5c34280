// Presses that reach world objects: flat volumes seen through the main camera.
#include <vector>

#include "engine/physics/physics.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::Node;

class WorldProbe : public engine::Component, public engine::PointerHandler {
  KEL_COMPONENT(WorldProbe, engine::Component)
 public:
  std::vector<char> seen;
  void OnPress(const engine::PointerEvent&) override { seen.push_back('d'); }
  void OnPressMove(const engine::PointerEvent&) override { seen.push_back('m'); }
  void OnRelease(const engine::PointerEvent& e) override { seen.push_back(e.inside ? 'u' : 'o'); }
};
KEL_DEFINE_TYPE(WorldProbe)
void WorldProbe::Reflect(engine::TypeBuilder<WorldProbe>&) {}

// A screen surface like the touch pad: it reads the finger every frame.
class OverTimeSurface : public engine::Component, public engine::PointerHandler, public engine::PointerFrameListener {
  KEL_COMPONENT(OverTimeSurface, engine::Component)
 public:
  int presses = 0;
  void OnPress(const engine::PointerEvent&) override { ++presses; }
  void OnPointerFrame() override {}
};
KEL_DEFINE_TYPE(OverTimeSurface)
void OverTimeSurface::Reflect(engine::TypeBuilder<OverTimeSurface>&) {}

// An orthographic main camera at z = -10 looking along +z over the world's x/y: 10 units high,
// so at 1920 x 1080 one unit is 108 pixels and the world origin is the screen's centre.
class WorldPointerTest : public UiTest {
 protected:
  WorldPointerTest() {
    cam = e.CreateObject("PuzzleCamera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 0, -10});
    auto* c = cam->Add<engine::Camera>();
    c->orthographic = true;
    c->orthographicSize = 5;
  }
  WorldProbe* piece(const std::string& name, glm::vec3 at, glm::vec2 size = {1, 1}) {
    Node* o = e.CreateObject(name);
    o->transform().setPosition(at);
    auto* box = o->Add<engine::BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    return o->Add<WorldProbe>();
  }
  static glm::vec2 screenOf(float x, float y) { return {960 + x * 108, 540 + y * 108}; }
  Node* cam = nullptr;
};

TEST_F(WorldPointerTest, PressDragAndReleaseReachTheVolumeUnderTheFinger) {
  WorldProbe* p = piece("Piece", {2, 1, 0});
  EXPECT_EQ(events().worldRaycast(screenOf(2.4f, 1.4f)), &p->node());
  EXPECT_EQ(events().worldRaycast(screenOf(2.6f, 1)), nullptr);  // just past the edge

  events().pointerDown(3, screenOf(2, 1));
  events().pointerMove(3, screenOf(4, 1));
  events().pointerUp(3, screenOf(4, 1));
  EXPECT_EQ(p->seen, (std::vector<char>{'d', 'm', 'o'}));

  // Objects without a handler, hidden ones and disabled volumes take nothing.
  piece("Bare", {-2, 0, 0})->setEnabled(false);
  WorldProbe* hidden = piece("Hidden", {-4, 0, 0});
  hidden->node().SetShown(false);
  WorldProbe* off = piece("Off", {0, -3, 0});
  off->Get<engine::BoxCollider2D>()->setEnabled(false);
  for (glm::vec2 at : {screenOf(-2, 0), screenOf(-4, 0), screenOf(0, -3)})
    EXPECT_EQ(events().worldRaycast(at), nullptr);
}

TEST_F(WorldPointerTest, TurnedScaledAndRoundVolumesAndTheNearestWins) {
  WorldProbe* turned = piece("Turned", {0, 0, 0}, {4, 0.5f});
  turned->transform().setEulerAngles({0, 0, 90});  // now tall and thin
  EXPECT_EQ(events().worldRaycast(screenOf(0, 1.8f)), &turned->node());
  EXPECT_EQ(events().worldRaycast(screenOf(1.8f, 0)), nullptr);

  WorldProbe* scaled = piece("Scaled", {3, 3, 0});
  scaled->transform().setLocalScale({2, 2, 1});
  EXPECT_EQ(events().worldRaycast(screenOf(3.9f, 3.9f)), &scaled->node());

  Node* round = e.CreateObject("Round");
  round->transform().setPosition({-3, 3, 0});
  round->Add<engine::CircleCollider2D>()->radius = 1;
  round->Add<WorldProbe>();
  EXPECT_EQ(events().worldRaycast(screenOf(-3.6f, 3.6f)), round);    // inside the circle
  EXPECT_EQ(events().worldRaycast(screenOf(-3.8f, 3.8f)), nullptr);  // inside its box, not the circle

  // Two pieces under the finger: the one nearer the camera; behind the camera nothing.
  WorldProbe* far = piece("Far", {-3, -3, 1});
  WorldProbe* near = piece("Near", {-3, -3, -1});
  EXPECT_EQ(events().worldRaycast(screenOf(-3, -3)), &near->node());
  near->transform().setPosition({-3, -3, -20});
  EXPECT_EQ(events().worldRaycast(screenOf(-3, -3)), &far->node());
}

TEST_F(WorldPointerTest, CanvasPicturesShieldTheWorldButOverTimeControlsGiveWay) {
  WorldProbe* p = piece("Piece", {0, 0, 0}, {2, 2});
  const glm::vec2 centre = screenOf(0, 0);

  Node* backdrop = panel("Backdrop", canvas, {960, 540}, {400, 400});  // no handler: still shields
  EXPECT_EQ(events().pressTarget(centre), nullptr);
  backdrop->SetShown(false);

  Node* pad = panel("Pad", canvas, {960, 540}, {1920, 1080});
  auto* surface = pad->Add<OverTimeSurface>();
  EXPECT_EQ(events().pressTarget(centre), &p->node());
  EXPECT_EQ(events().pressTarget(screenOf(4, 4)), pad);  // no piece there: the pad has it
  events().click(centre);
  EXPECT_EQ(surface->presses, 0);
  EXPECT_EQ(p->seen, (std::vector<char>{'d', 'u'}));

  engine::Button* b = button("Button", canvas, {960, 540});
  EXPECT_EQ(events().pressTarget(centre), &b->node());

  // Without a main camera the world takes no finger.
  b->node().SetShown(false);
  cam->SetShown(false);
  EXPECT_EQ(events().pressTarget(centre), pad);
}

}  // namespace
}  // namespace ui_test
