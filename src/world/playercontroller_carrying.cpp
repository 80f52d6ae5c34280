// The action button's carrying and delivering steps: the shopping cart, tidying the child's room,
// the baby, the bags, the newspaper and the toy basket.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "world/Arrow.h"
#include "world/DialogueBar.h"
#include "world/LevelManager.h"
#include "world/playercontroller.h"
#include "world/scene_actions.h"
#include "world/ThirdPersonCamera.h"
#include "world/ThirdPersonController.h"

namespace game {

namespace {

engine::Node* Named(const char* name) { return engine::Engine::current()->Find(name); }

// The cart view: closer, lower and with a flatter pitch limit, for the rest of the level. The
// house looks down steeply (a lower pitch limit above the cart's upper one); behind the cart the
// pad keeps a range below that upper limit, or the pitch would have nowhere to go.
constexpr float kCartPitchRange = 20;

void CartView(ThirdPersonCamera& camera) {
  camera.defaultDistance = -0.2f;
  camera.height = 1.5f;
  camera.yMaxLimit = 10;
  camera.yMinLimit = std::min(camera.yMinLimit, camera.yMaxLimit - kCartPitchRange);
}

engine::Node* ChildOf(const char* name, int index) {
  return Named(name)->child(static_cast<size_t>(index));
}

}  // namespace

void playercontroller::cart() {
  Named("pick_cart")->SetShown(false);
  showMarker(1, false);
  useUpPlace(1);
  cartInHand->SetShown(true);
  ChildOf("groceryitems", cartvalue)->SetShown(true);
  PlaySound("product");
  CartView(*engine::FindComponent<ThirdPersonCamera>());
  // Behind the cart she faces where the view looks and steps aside rather than turning, so the
  // cart stays in front of the view whichever way the stick pushes it.
  if (auto* cc = Get<ThirdPersonController>()) {
    cc->isStrafing = true;
    cc->pushing = cartInHand->FindChild("Basket");
  }
  node().child(0)->SetShown(false);
  node().child(1)->SetShown(true);
  pointCartArrowAt(ChildOf("groceryitems", cartvalue));
  hideButton();
}

void playercontroller::product() {
  hideButton();
  cartInHand->child(static_cast<size_t>(cartvalue))->SetShown(true);
  ChildOf("groceryitems", cartvalue)->SetShown(false);
  ++value;
  ++cartvalue;
  ChildOf("groceryitems", cartvalue)->SetShown(true);
  pointCartArrowAt(ChildOf("groceryitems", cartvalue));
  PlaySound("product");
  hideButton();
  if (value == 4) {
    ChildOf("groceryitems", cartvalue)->SetShown(false);
    showMarker(2, true);
    pointCartArrowAt(marker(2));
    tm().messagecalling();
  }
}

// Objects go back strictly in order: whichever misplaced object's zone was entered, the one
// fetched is object dustvalu.
void playercontroller::pickobjects() {
  hideButton();
  pose(true);
  dustobjects.at(static_cast<size_t>(dustvalu))->SetShown(true);
  ChildOf("wrongplaceobjects", dustvalu)->SetShown(false);
  engine::Node* place = ChildOf("set objects room", dustvalu);
  place->SetShown(true);
  PointArrowAt(place);
  PlaySound("product");
}

void playercontroller::dropobjects() {
  hideButton();
  pose(false);
  dustobjects.at(static_cast<size_t>(dustvalu))->SetShown(false);
  engine::Node* place = ChildOf("set objects room", dustvalu);
  // A finished place must not offer the drop again.
  if (auto* volume = place->Get<engine::BoxCollider>()) volume->setEnabled(false);
  place->child(0)->SetShown(true);
  place->child(1)->SetShown(false);
  ++dustvalu;
  engine::Log::Info(std::to_string(dustvalu));
  if (dustvalu == 4) {
    startCompletion();
  } else {
    engine::Node* highlight = ChildOf("wrongplaceobjects", dustvalu)->child(0);
    highlight->SetShown(true);
    PointArrowAt(highlight);
  }
  PlaySound("product");
}

void playercontroller::pickup() {
  babyinhand->SetShown(true);
  gm().actor(0)->SetShown(false);
  hideButton();
  pose(true);
  showMarker(13, true);
  PointArrowAt(marker(13));
  PlaySound("pickup");
}

void playercontroller::drop() {
  babyinhand->SetShown(false);
  hideButton();
  gm().showControls(false);
  gm().runCountdown(false);
  Named("baby bed")->child(0)->SetShown(true);
  pose(false);
  gm().camanimationcalled(1);
  showMarker(13, false);
  showMarker(15, true);
  PointArrowAt(marker(15));
  stopJoystick();
  PlaySound("pickup");
}

void playercontroller::pickbag() {
  hideButton();
  showMarker(8, false);
  useUpPlace(8);
  showMarker(9, true);
  engine::Log::Info("pickup bag");
  pose(true);
  schoolbag->SetShown(true);
  Named("bag")->SetShown(false);
  PlaySound("pickup");
  PointArrowAt(marker(9));
}

void playercontroller::bagdrop() {
  hideButton();
  showMarker(6, false);
  showMarker(13, true);
  PointArrowAt(marker(13));
  engine::Log::Info("pickup bag");
  kidsbag->SetShown(true);
  pose(false);
  schoolbag->SetShown(false);
  startCompletion();
  PlaySound("pickup");
  if (SelectedLevel() == 6) fatherbag->SetShown(true);
}

void playercontroller::fatherbagpoint() {
  hideButton();
  showMarker(6, true);
  showMarker(7, false);
  briefcase->SetShown(true);
  Named("briefcase")->SetShown(false);
  pose(true);
  PointArrowAt(marker(6));
}

void playercontroller::newspaperpick() {
  newspaper->SetShown(true);
  hideButton();
  showMarker(8, false);
  showMarker(4, true);
  Named("newspaperontable")->SetShown(false);
  pose(true);
  PointArrowAt(marker(4));
  PlaySound("pickup");
}

void playercontroller::toypoint() {
  gm().actor(8)->SetShown(true);
  hideButton();
  showMarker(16, false);
  useUpPlace(16);
  showMarker(17, true);
  PointArrowAt(marker(17));
  pose(true);
  Named("basket")->SetShown(false);
  baskettoy->SetShown(true);
}

void playercontroller::toydrop() {
  hideButton();
  showMarker(17, false);
  pose(false);
  babytoy->SetShown(true);
  baskettoy->SetShown(false);
  startCompletion();
}

}  // namespace game
