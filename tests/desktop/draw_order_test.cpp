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
  engine::GameObject* make(const std::string& name, engine::GameObject* parent = nullptr) {
    return engine_.CreateObject(name, parent);
  }
  engine::Engine engine_;
};

TEST_F(DrawOrder, CanvasesDrawBySortingOrderThenSceneOrderWithNestedOnesInsideTheirRoot) {
  auto* hud = make("Hud")->AddComponent<engine::Canvas>();
  auto* popup = make("Popup")->AddComponent<engine::Canvas>();
  popup->sortingOrder = 10;
  auto* back = make("Backdrop")->AddComponent<engine::Canvas>();
  back->sortingOrder = -5;
  auto* second = make("SecondHud")->AddComponent<engine::Canvas>();
  make("Nested", &hud->gameObject())->AddComponent<engine::Canvas>();
  engine::GameObject* hidden = make("Hidden");
  hidden->AddComponent<engine::Canvas>()->sortingOrder = 99;
  hidden->SetActive(false);

  const std::vector<engine::Canvas*> expected{back, hud, second, popup};
  EXPECT_EQ(desktop::CanvasesInDrawOrder(engine_), expected);
}

TEST_F(DrawOrder, TheActiveCameraWithTheHighestDepthIsTheOneSeen) {
  auto* follow = make("Follow")->AddComponent<engine::Camera>();
  auto* cutscene = make("Cutscene")->AddComponent<engine::Camera>();
  cutscene->depth = 1;
  auto* equal = make("Equal")->AddComponent<engine::Camera>();
  equal->depth = 1;
  EXPECT_EQ(desktop::PickCamera({follow, cutscene, equal}), cutscene);  // the first of equals
  cutscene->gameObject().SetActive(false);
  EXPECT_EQ(desktop::PickCamera({follow, cutscene, equal}), equal);
  equal->setEnabled(false);
  EXPECT_EQ(desktop::PickCamera({follow, cutscene, equal}), follow);
  follow->gameObject().SetActive(false);
  EXPECT_EQ(desktop::PickCamera({follow, cutscene, equal}), nullptr);
}

}  // namespace
