#include "world/playercontroller.h"

#include <array>
#include <string_view>

#include "engine/animation/animation.h"
#include "engine/physics/physics.h"
#include "world/ActionWords.h"
#include "world/Arrow.h"
#include "world/DialogueBar.h"
#include "world/door.h"
#include "world/LevelManager.h"
#include "world/scene_actions.h"
#include "world/ThirdPersonInput.h"

namespace game {

KEL_DEFINE_TYPE(playercontroller)
void playercontroller::Reflect(engine::TypeBuilder<playercontroller>& r) {
  r.KEL_FIELD(cartInHand)
      .KEL_FIELD(arrow)
      .KEL_FIELD(kidsbag)
      .KEL_FIELD(newspaper)
      .KEL_FIELD(fatherbag)
      .KEL_FIELD(tray)
      .KEL_FIELD(lunchtray)
      .KEL_FIELD(dinningtray)
      .KEL_FIELD(newspapertable)
      .KEL_FIELD(baskettoy)
      .KEL_FIELD(babytoy)
      .KEL_FIELD(doorbtn)
      .KEL_FIELD(babypickbtn)
      .KEL_FIELD(babyinhand)
      .KEL_FIELD(handfeeder)
      .KEL_FIELD(schoolbag)
      .KEL_FIELD(briefcase)
      .KEL_FIELD(diaperinhand)
      .KEL_FIELD(dustobjects)
      .KEL_FIELD(cartvalue)
      .KEL_METHOD(pickupbuttonclicked)
      .KEL_METHOD(opendoor)
      .KEL_METHOD(atmmachinework)
      .KEL_METHOD(changediaper);
  // Every chore step shows, hides or moves these props (the cart only in the shop, so it may be
  // left empty at home); the room tidying fetches dust objects 0 to 3.
  r.KEL_NEEDS(arrow, {.set = true})
      .KEL_NEEDS(kidsbag, {.set = true})
      .KEL_NEEDS(newspaper, {.set = true})
      .KEL_NEEDS(fatherbag, {.set = true})
      .KEL_NEEDS(tray, {.set = true})
      .KEL_NEEDS(lunchtray, {.set = true})
      .KEL_NEEDS(dinningtray, {.set = true})
      .KEL_NEEDS(newspapertable, {.set = true})
      .KEL_NEEDS(baskettoy, {.set = true})
      .KEL_NEEDS(babytoy, {.set = true})
      .KEL_NEEDS(doorbtn, {.set = true})
      .KEL_NEEDS(babypickbtn, {.set = true})
      .KEL_NEEDS(babyinhand, {.set = true})
      .KEL_NEEDS(handfeeder, {.set = true})
      .KEL_NEEDS(schoolbag, {.set = true})
      .KEL_NEEDS(briefcase, {.set = true})
      .KEL_NEEDS(diaperinhand, {.set = true})
      .KEL_NEEDS(dustobjects, {.entries = 4, .set = true});
}

namespace {

bool IsDoorName(std::string_view name) { return name == "door1" || name == "door2" || name == "door3"; }

bool ActiveInScene(const engine::Node* o) { return o && o->shownInTree(); }

// Zones whose exit forgets the action. "newspaperpick" is left out on purpose: the newspaper stays
// offered after its zone, so the player can pick it up from wherever the button is pressed.
struct ZoneKey {
  bool byTag;
  std::string_view value;
};
constexpr std::array<ZoneKey, 21> kForgettingZones{{
    {false, "atm machine"}, {false, "cart"}, {true, "product"}, {false, "counter"}, {true, "baby"},
    {true, "babybed"}, {true, "milkpick"}, {true, "bed"}, {true, "fatherbed"}, {false, "breakfast point"},
    {false, "dinningpoint"}, {false, "bagpickpoint"}, {false, "bagdrop"}, {false, "fatherbagpoint"},
    {false, "lunch delivered"}, {false, "homework"}, {false, "diaperpoint"}, {true, "pick"}, {true, "drop"},
    {false, "toypoint"}, {false, "toydrop"},
}};

}  // namespace

void playercontroller::OnBegin() {
  GM = engine::FindComponent<LevelManager>();
  anim = Get<engine::Animator>();
  TM = engine::FindComponent<DialogueBar>();
}

// --- zones ----------------------------------------------------------------------------------

void playercontroller::OnVolumeEnter(engine::Collider& other) { ZoneEntered(other.node()); }

void playercontroller::OnVolumeExit(engine::Collider& other) { ZoneLeft(other.node()); }

void playercontroller::ZoneEntered(engine::Node& zone) {
  const std::string& name = zone.name;
  auto tagged = [&](std::string_view t) { return zone.HasTag(t); };

  if (IsDoorName(name)) {  // 1
    doorname = name;
    objname = &zone;
    engine::Node* leaf = zone.child(0);
    door* flag = leaf ? leaf->Get<door>() : nullptr;
    if (flag && !flag->dooropen) doorbtn->SetShown(true);
  }
  if (name == "atm machine") showActionButton("atm machine");                           // 2
  if (name == "cart") showActionButton("cart");                                         // 3
  if (tagged("product")) showActionButton("product");                                   // 4
  if (name == "counter") showActionButton("counter");                                   // 5
  if (tagged("baby")) showActionButton("pickup");                                       // 6
  if (tagged("babybed") && !ActiveInScene(handfeeder)) showActionButton("drop");        // 7
  if (tagged("milkpick")) milkStep(zone);                                               // 8
  if (tagged("babybed") && ActiveInScene(handfeeder)) showActionButton("drop feeder");  // 9
  if (tagged("bed")) tm().messagecalling();                                             // 10
  if (tagged("fatherbed")) tm().messagecalling();                                       // 11
  if (name == "breakfast point") breakfastStep(zone);                                   // 12
  if (name == "dinningpoint") showActionButton("dinning");                              // 13
  if (name == "bagpickpoint") showActionButton("pickbag");                              // 14
  if (name == "bagdrop") showActionButton("bagdrop");                                   // 15
  if (name == "newspaperpick") showActionButton("newspaperpick");                       // 16
  if (name == "fatherbagpoint") showActionButton("fatherbagpoint");                     // 17
  if (name == "lunch delivered") showActionButton("lunch delivered");                   // 18
  if (name == "homework") showActionButton("homework");                                 // 19
  if (name == "diaperpoint") showActionButton("diaperpoint");                           // 20
  if (tagged("babybed") && ActiveInScene(diaperinhand)) showActionButton("change diaper");  // 21
  if (tagged("pick")) showActionButton("pickobjects");                                  // 22
  if (tagged("drop")) showActionButton("dropobjects");                                  // 23
  if (name == "toypoint") showActionButton("toypoint");                                 // 24
  if (name == "toydrop") showActionButton("toydrop");                                   // 25
}

void playercontroller::ZoneLeft(engine::Node& zone) {
  if (IsDoorName(zone.name)) {
    doorname = zone.name;
    doorbtn->SetShown(false);
  }
  for (const ZoneKey& key : kForgettingZones)
    if (key.byTag ? zone.HasTag(key.value) : zone.name == key.value) forgetAction();
}

void playercontroller::showActionButton(const std::string& actionName) {
  babypickbtn->SetShown(true);
  forbaby = actionName;
  // The button says what it will do, in a player's words.
  ActionWords::Label(*babypickbtn, actionName);
}

void playercontroller::forgetAction() {
  babypickbtn->SetShown(false);
  forbaby.clear();
}

void playercontroller::milkStep(engine::Node& zone) {
  forbaby = "milkpick";
  gm().showControls(false);
  gm().runCountdown(false);
  gm().actor(4)->SetShown(true);
  SetAnimatorInt(gm().actor(4), "state", 0);
  forkid = true;
  kitchenCutsceneStart(zone);
  Schedule(&playercontroller::foodinputfalse, 5);
}

void playercontroller::breakfastStep(engine::Node& zone) {
  const int next = SelectedLevel() == 9 ? 12 : 7;
  PointArrowAt(marker(next));
  showMarker(next, true);
  gm().actor(4)->SetShown(true);
  SetAnimatorInt(gm().actor(4), "state", 0);
  gm().showControls(false);
  gm().runCountdown(false);
  kitchenCutsceneStart(zone);
  PlaySound("Kitchen");
  Schedule(&playercontroller::foodinputfalse, 8);
}

// The zone hides itself, so the step happens once per run; hiding it reports no exit, and neither
// does hiding the character, so forbaby survives until the scheduled end of the cut-scene.
void playercontroller::kitchenCutsceneStart(engine::Node& zone) {
  gm().playerRig(0)->SetShown(false);
  gm().playerRig(1)->SetShown(false);
  showCutscene("kitchenfood");
  zone.SetShown(false);
}

// --- the action button ----------------------------------------------------------------------

namespace {

using Action = void (playercontroller::*)();
struct ActionEntry {
  std::string_view name;
  Action action;
};

}  // namespace

// The 21 actions the button can perform, by the names the zones leave in forbaby.
struct playercontroller::ActionTable {
  static constexpr ActionEntry kActions[] = {
      {"atm machine", &playercontroller::atmmachine},
      {"cart", &playercontroller::cart},
      {"product", &playercontroller::product},
      {"counter", &playercontroller::counter},
      {"pickup", &playercontroller::pickup},
      {"drop", &playercontroller::drop},
      {"milkpick", &playercontroller::milkpick},
      {"drop feeder", &playercontroller::dropfeeder},
      {"dinning", &playercontroller::dinning},
      {"pickbag", &playercontroller::pickbag},
      {"bagdrop", &playercontroller::bagdrop},
      {"newspaperpick", &playercontroller::newspaperpick},
      {"fatherbagpoint", &playercontroller::fatherbagpoint},
      {"lunch delivered", &playercontroller::lunchdelivered},
      {"homework", &playercontroller::homework},
      {"diaperpoint", &playercontroller::diaperpoint},
      {"change diaper", &playercontroller::changediaperAction},
      {"pickobjects", &playercontroller::pickobjects},
      {"dropobjects", &playercontroller::dropobjects},
      {"toypoint", &playercontroller::toypoint},
      {"toydrop", &playercontroller::toydrop},
  };
};

const std::vector<std::string_view>& playercontroller::ActionNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const ActionEntry& e : ActionTable::kActions) out.push_back(e.name);
    return out;
  }();
  return names;
}

void playercontroller::pickupbuttonclicked() {
  for (const ActionEntry& e : ActionTable::kActions)
    if (forbaby == e.name) {
      (this->*e.action)();
      return;
    }
}

// --- doors ----------------------------------------------------------------------------------

void playercontroller::opendoor() {
  if (!doorname.empty() && IsDoorName(doorname) && objname) {
    engine::Node* leaf = objname->child(0);
    PlayClip(leaf, "door");
    leaf->Get<door>()->dooropen = true;
    doorbtn->SetShown(false);
  }
  PlaySound("door open");
}

// --- shared steps ---------------------------------------------------------------------------

LevelManager& playercontroller::gm() {
  if (!GM) GM = engine::FindComponent<LevelManager>();
  return *GM;
}

DialogueBar& playercontroller::tm() {
  if (!TM) TM = engine::FindComponent<DialogueBar>();
  return *TM;
}

engine::Node* playercontroller::marker(int n) { return gm().marker(n); }

void playercontroller::showMarker(int n, bool shown) { gm().showMarker(n, shown); }

void playercontroller::useUpPlace(int n) {
  gm().useUpZonesAt(n);
  forgetAction();
}

// The controller is looked up again each time, as the character's model may be swapped.
void playercontroller::pose(bool carrying) {
  if (auto* animator = Get<engine::Animator>()) animator->SetBool("babypick", carrying);
}

void playercontroller::hideButton() { babypickbtn->SetShown(false); }

void playercontroller::stopJoystick() {
  if (auto* input = engine::FindComponent<ThirdPersonInput>()) {
    input->X = 0;
    input->Y = 0;
  }
}

void playercontroller::startCompletion() { StartRoutine(gm().competelevel()); }

void playercontroller::pointCartArrowAt(engine::Node* node) { arrow->Get<Arrow>()->Target = node; }

void playercontroller::showCutscene(const std::string& clip) {
  gm().cutsceneCamera()->SetShown(true);
  PlayClip(gm().cutsceneCamera(), clip);
}

}  // namespace game
