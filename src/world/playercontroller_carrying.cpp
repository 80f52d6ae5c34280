// The action button's carrying and delivering steps: the shopping cart, tidying the child's room,
// the baby, the bags, the newspaper and the toy basket.
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "game/gamemanager.h"
#include "game/scene_actions.h"
#include "game/typingmanager.h"
#include "world/playercontroller.h"
#include "world/vThirdPersonCamera.h"

namespace game {

namespace {

engine::GameObject* Named(const char* name) { return engine::Engine::current()->Find(name); }

// The cart view: closer, lower and with a flatter pitch limit, for the rest of the level. Written
// against whichever follow camera is built in, so this file builds before and after the camera
// grows its distance, height and pitch settings.
template <class Camera>
void CartView(Camera& camera) {
  if constexpr (requires { camera.defaultDistance = 0.f; camera.height = 0.f; camera.yMaxLimit = 0.f; }) {
    camera.defaultDistance = -0.2f;
    camera.height = 1.5f;
    camera.yMaxLimit = 10;
  }
}

engine::GameObject* ChildOf(const char* name, int index) {
  return Named(name)->child(static_cast<size_t>(index));
}

}  // namespace

void playercontroller::cart() {
  Named("pick_cart")->SetActive(false);
  showMarker(1, false);
  cartInHand->SetActive(true);
  ChildOf("groceryitems", cartvalue)->SetActive(true);
  PlaySound("product");
  CartView(*engine::FindObjectOfType<vThirdPersonCamera>());
  gameObject().child(0)->SetActive(false);
  gameObject().child(1)->SetActive(true);
  pointCartArrowAt(ChildOf("groceryitems", cartvalue));
  hideButton();
}

void playercontroller::product() {
  hideButton();
  cartInHand->child(static_cast<size_t>(cartvalue))->SetActive(true);
  ChildOf("groceryitems", cartvalue)->SetActive(false);
  ++value;
  ++cartvalue;
  ChildOf("groceryitems", cartvalue)->SetActive(true);
  pointCartArrowAt(ChildOf("groceryitems", cartvalue));
  PlaySound("product");
  hideButton();
  if (value == 4) {
    ChildOf("groceryitems", cartvalue)->SetActive(false);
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
  dustobjects.at(static_cast<size_t>(dustvalu))->SetActive(true);
  ChildOf("wrongplaceobjects", dustvalu)->SetActive(false);
  engine::GameObject* place = ChildOf("set objects room", dustvalu);
  place->SetActive(true);
  gamemanager::PointArrowAt(place);
  PlaySound("product");
}

void playercontroller::dropobjects() {
  hideButton();
  pose(false);
  dustobjects.at(static_cast<size_t>(dustvalu))->SetActive(false);
  engine::GameObject* place = ChildOf("set objects room", dustvalu);
  // A finished place must not offer the drop again.
  if (auto* volume = place->GetComponent<engine::BoxCollider>()) volume->setEnabled(false);
  place->child(0)->SetActive(true);
  place->child(1)->SetActive(false);
  ++dustvalu;
  engine::Debug::Log(std::to_string(dustvalu));
  if (dustvalu == 4) {
    startCompletion();
  } else {
    engine::GameObject* highlight = ChildOf("wrongplaceobjects", dustvalu)->child(0);
    highlight->SetActive(true);
    gamemanager::PointArrowAt(highlight);
  }
  PlaySound("product");
}

void playercontroller::pickup() {
  babyinhand->SetActive(true);
  gm().actor(0)->SetActive(false);
  hideButton();
  pose(true);
  showMarker(13, true);
  gamemanager::PointArrowAt(marker(13));
  PlaySound("pickup");
}

void playercontroller::drop() {
  babyinhand->SetActive(false);
  hideButton();
  gm().controls->SetActive(false);
  gm().timeCheck = false;
  Named("baby bed")->child(0)->SetActive(true);
  pose(false);
  gm().camanimationcalled(1);
  showMarker(13, false);
  showMarker(15, true);
  gamemanager::PointArrowAt(marker(15));
  stopJoystick();
  PlaySound("pickup");
}

void playercontroller::pickbag() {
  hideButton();
  showMarker(8, false);
  showMarker(9, true);
  engine::Debug::Log("pickup bag");
  pose(true);
  schoolbag->SetActive(true);
  Named("bag")->SetActive(false);
  PlaySound("pickup");
  gamemanager::PointArrowAt(marker(9));
}

void playercontroller::bagdrop() {
  hideButton();
  showMarker(6, false);
  showMarker(13, true);
  gamemanager::PointArrowAt(marker(13));
  engine::Debug::Log("pickup bag");
  kidsbag->SetActive(true);
  pose(false);
  schoolbag->SetActive(false);
  startCompletion();
  PlaySound("pickup");
  if (SelectedLevel() == 6) fatherbag->SetActive(true);
}

void playercontroller::fatherbagpoint() {
  hideButton();
  showMarker(6, true);
  showMarker(7, false);
  briefcase->SetActive(true);
  Named("briefcase")->SetActive(false);
  pose(true);
  gamemanager::PointArrowAt(marker(6));
}

void playercontroller::newspaperpick() {
  newspaper->SetActive(true);
  hideButton();
  showMarker(8, false);
  showMarker(4, true);
  Named("newspaperontable")->SetActive(false);
  pose(true);
  gamemanager::PointArrowAt(marker(4));
  PlaySound("pickup");
}

void playercontroller::toypoint() {
  gm().actor(8)->SetActive(true);
  hideButton();
  showMarker(16, false);
  showMarker(17, true);
  gamemanager::PointArrowAt(marker(17));
  pose(true);
  Named("basket")->SetActive(false);
  baskettoy->SetActive(true);
}

void playercontroller::toydrop() {
  hideButton();
  showMarker(17, false);
  pose(false);
  babytoy->SetActive(true);
  baskettoy->SetActive(false);
  startCompletion();
}

}  // namespace game
