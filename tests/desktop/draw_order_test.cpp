/*
 * Checks which canvases are drawn in what order and which camera is the one seen. Each test starts
 * from an empty scene, builds its objects by hand and then asks: the canvas test passes the engine
 * to CanvasesInDrawOrder, the camera test calls the static Camera::drawing(). Creation order
 * matters in both, since it settles ties.
 */
#include <gtest/gtest.h>

#include "desktop/canvas_renderer.h"
#include "desktop/scene_renderer.h"
#include "engine/engine.h"

namespace {

class DrawOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineTypes();
    ASSERT_TRUE(engine_.LoadSceneText(R"({"objects": []})", "test", "test"));
  }
  engine::Node* make(const std::string& name, engine::Node* parent = nullptr) {
    return engine_.CreateObject(name, parent);
  }
  engine::Engine engine_;
};

TEST_F(DrawOrder, CanvasesDrawBySortingOrderThenSceneOrderWithNestedOnesInsideTheirRoot) {
  auto* hud = make("Hud")->Add<engine::Canvas>();
  auto* popup = make("Popup")->Add<engine::Canvas>();
  popup->sortingOrder = 10;
  auto* back = make("Backdrop")->Add<engine::Canvas>();
  back->sortingOrder = -5;
  auto* second = make("SecondHud")->Add<engine::Canvas>();
  // Left out of the expected list because it belongs to Hud's canvas; only root canvases are
  // listed.
  make("Nested", &hud->node())->Add<engine::Canvas>();
  engine::Node* hidden = make("Hidden");
  // Its order would put it last, after popup's 10, if hidden canvases were counted.
  hidden->Add<engine::Canvas>()->sortingOrder = 99;
  hidden->SetShown(false);

  const std::vector<engine::Canvas*> expected{back, hud, second, popup};
  std::vector<engine::Canvas*> drawn{nullptr};  // what it held before is replaced
  desktop::CanvasesInDrawOrder(engine_, drawn);
  EXPECT_EQ(drawn, expected);
}

TEST_F(DrawOrder, TheActiveCameraWithTheHighestDepthIsTheOneSeen) {
  auto* follow = make("Follow")->Add<engine::Camera>();
  auto* cutscene = make("Cutscene")->Add<engine::Camera>();
  cutscene->depth = 1;
  auto* equal = make("Equal")->Add<engine::Camera>();
  equal->depth = 1;
  EXPECT_EQ(engine::Camera::drawing(), cutscene);  // the first of equals
  // From here each step removes the current winner, by hiding its object or disabling the
  // component, until no camera is left and the answer is null.
  cutscene->node().SetShown(false);
  EXPECT_EQ(engine::Camera::drawing(), equal);
  equal->setEnabled(false);
  EXPECT_EQ(engine::Camera::drawing(), follow);
  follow->node().SetShown(false);
  EXPECT_EQ(engine::Camera::drawing(), nullptr);
}

}  // namespace
