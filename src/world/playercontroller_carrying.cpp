// The carrying mechanisms the chore rows ask for: the shopping cart with its grocery items, and
// the misplaced objects of the child's room, each fetched and put back in order.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "world/Arrow.h"
#include "world/ThirdPersonCamera.h"
#include "world/ThirdPersonController.h"
#include "world/playercontroller.h"
#include "world/scene_actions.h"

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

// The cart holds this many items; the last one fills it.
constexpr int kCartItems = 4;

engine::Node* ChildOf(const char* name, int index) { return Named(name)->child(static_cast<size_t>(index)); }

}  // namespace

// Behind the cart she pushes it through the shop; the item to pick next lies on its shelf and the
// arrow points at it.
void playercontroller::takecart() {
  cartInHand->SetShown(true);
  ChildOf("groceryitems", cartvalue)->SetShown(true);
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
}

// The item goes into the cart and the next one shows on its shelf; the full cart is a result
// for the rows ("cart full").
void playercontroller::cartitem() {
  hideButton();
  cartInHand->child(static_cast<size_t>(cartvalue))->SetShown(true);
  ChildOf("groceryitems", cartvalue)->SetShown(false);
  ++value;
  ++cartvalue;
  ChildOf("groceryitems", cartvalue)->SetShown(true);
  pointCartArrowAt(ChildOf("groceryitems", cartvalue));
  PlaySound("product");
  hideButton();
  if (value == kCartItems) {
    ChildOf("groceryitems", cartvalue)->SetShown(false);
    result("cart full");
  }
}

// Objects go back strictly in order: whichever misplaced object's zone was entered, the one
// fetched is object dustvalu.
void playercontroller::fetchobject() {
  dustobjects.at(static_cast<size_t>(dustvalu))->SetShown(true);
  ChildOf("wrongplaceobjects", dustvalu)->SetShown(false);
  engine::Node* place = ChildOf("set objects room", dustvalu);
  place->SetShown(true);
  PointArrowAt(place);
}

// The object goes to its place; the last one is a result for the rows ("room tidy"), any other
// lights up the next misplaced object.
void playercontroller::putobject() {
  dustobjects.at(static_cast<size_t>(dustvalu))->SetShown(false);
  engine::Node* place = ChildOf("set objects room", dustvalu);
  // A finished place must not offer the drop again.
  if (auto* volume = place->Get<engine::BoxCollider>()) volume->setEnabled(false);
  place->child(0)->SetShown(true);
  place->child(1)->SetShown(false);
  ++dustvalu;
  engine::Log::Info(std::to_string(dustvalu));
  if (dustvalu == static_cast<int>(dustobjects.size())) {
    result("room tidy");
  } else {
    engine::Node* highlight = ChildOf("wrongplaceobjects", dustvalu)->child(0);
    highlight->SetShown(true);
    PointArrowAt(highlight);
  }
}

}  // namespace game
