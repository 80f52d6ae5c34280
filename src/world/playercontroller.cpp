/*
 * Turns trigger volumes and button presses into cues for the chore rows, and carries out what the
 * rows ask in return. Entering a zone plays its rows, which may call offer; that stores the action
 * in forbaby, and pickupbuttonclicked later sends it back as an action cue. Doors bypass the rows:
 * ZoneEntered remembers the door zone in doorname and objname, and opendoor works on what was
 * remembered. Rows reach the carrying mechanisms by name through Perform.
 */
#include "world/playercontroller.h"

#include <string_view>

#include "engine/animation/animation.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "world/ActionWords.h"
#include "world/Arrow.h"
#include "world/choresteps.h"
#include "world/door.h"
#include "world/scene_actions.h"

namespace game {

KEL_DEFINE_TYPE(playercontroller)
void playercontroller::Reflect(engine::TypeBuilder<playercontroller>& r) {
  // objname, doorname, forbaby and forkid are not registered here, as they are state set during
  // play. The methods are listed so that scene content can call them, changediaper included
  // although it is private.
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

// The match is exact, so a zone named "door4" gets no door button and is handled by the rows
// alone.
bool IsDoorName(std::string_view name) { return name == "door1" || name == "door2" || name == "door3"; }

}  // namespace

// Taken once at the start; pose does not rely on it and does its own lookup.
void playercontroller::OnBegin() { anim = Get<engine::Animator>(); }

// --- zones ----------------------------------------------------------------------------------

void playercontroller::OnVolumeEnter(engine::Collider& other) { ZoneEntered(other.node()); }

void playercontroller::OnVolumeExit(engine::Collider& other) { ZoneLeft(other.node()); }

// A door zone does both parts: the button appears only while the door on child 0 is still closed,
// then the rows get their cue like for any other zone. A zone without that child or without a door
// component simply shows no button.
void playercontroller::ZoneEntered(engine::Node& zone) {
  if (IsDoorName(zone.name)) {
    doorname = zone.name;
    objname = &zone;
    engine::Node* leaf = zone.child(0);
    door* flag = leaf ? leaf->Get<door>() : nullptr;
    if (flag && !flag->dooropen) doorbtn->SetShown(true);
  }
  if (auto* rows = choresteps::Current()) rows->play(Cue::OnZone(zone, this));
}

// The door button goes whether or not the door was opened. The action is dropped only when a row
// for this zone asks for it, so crossing an unrelated zone leaves forbaby alone.
void playercontroller::ZoneLeft(engine::Node& zone) {
  if (IsDoorName(zone.name)) {
    doorname = zone.name;
    doorbtn->SetShown(false);
  }
  if (auto* rows = choresteps::Current(); rows && rows->forgetsOnLeaving(zone)) forgetAction();
}

void playercontroller::offer(const std::string& actionName) {
  babypickbtn->SetShown(true);
  forbaby = actionName;
  // The button says what it will do, in a player's words.
  ActionWords::Label(*babypickbtn, actionName);
}

// Clears the action as well as the button, so a later press does nothing; hideButton keeps the
// action.
void playercontroller::forgetAction() {
  babypickbtn->SetShown(false);
  forbaby.clear();
}

// --- the action button ----------------------------------------------------------------------

void playercontroller::pickupbuttonclicked() {
  // The cue only views forbaby. Rows may rewrite it while they run, but play has compared the name
  // with every row by then, so the choice of rows is not affected.
  if (forbaby.empty()) return;
  if (auto* rows = choresteps::Current()) rows->play(Cue::OnAction(forbaby, this));
}

// Only announces the result; rows that start on the result "right code" decide what follows.
void playercontroller::atmmachinework() { result("right code"); }

// Passes this controller along, so the rows act on it and not on one looked up by type.
void playercontroller::result(std::string_view name) {
  if (auto* rows = choresteps::Current()) rows->play(Cue::OnResult(name, this));
}

namespace {

using Mechanism = void (playercontroller::*)();
struct MechanismEntry {
  std::string_view name;
  Mechanism run;
};

}  // namespace

// The mechanisms a chore row can ask for by name.
struct playercontroller::Mechanisms {
  // Nested in the class so that the table may name private methods. Performs and Perform read the
  // same table, so an entry added here is accepted by the row check and can be run without further
  // changes.
  static constexpr MechanismEntry kAll[] = {
      {"take cart", &playercontroller::takecart},
      {"cart item", &playercontroller::cartitem},
      {"fetch object", &playercontroller::fetchobject},
      {"put object", &playercontroller::putobject},
  };
};

bool playercontroller::Performs(std::string_view mechanism) {
  for (const MechanismEntry& e : Mechanisms::kAll)
    if (e.name == mechanism) return true;
  return false;
}

// An unknown name does nothing.
void playercontroller::Perform(std::string_view mechanism) {
  for (const MechanismEntry& e : Mechanisms::kAll)
    if (e.name == mechanism) {
      (this->*e.run)();
      return;
    }
}

// --- doors ----------------------------------------------------------------------------------

void playercontroller::opendoor() {
  // The dooropen flag set here outlasts the visit: on the next entry ZoneEntered reads it and
  // leaves the button hidden.
  if (!doorname.empty() && IsDoorName(doorname) && objname) {
    engine::Node* leaf = objname->child(0);
    PlayClip(leaf, "door");
    leaf->Get<door>()->dooropen = true;
    doorbtn->SetShown(false);
  }
  PlaySound("door open");
}

// --- shared steps ---------------------------------------------------------------------------

// The controller is looked up again each time, as the character's model may be swapped.
void playercontroller::pose(bool carrying) {
  // Does nothing for a character without an animator.
  if (auto* animator = Get<engine::Animator>()) animator->SetBool("babypick", carrying);
}

// forbaby stays, so a row's press can still perform the action and action() still reports it.
void playercontroller::hideButton() { babypickbtn->SetShown(false); }

void playercontroller::pointCartArrowAt(engine::Node* node) { arrow->Get<Arrow>()->Target = node; }

// Reachable from scene content (a clip's event); the rows say what it does.
void playercontroller::changediaper() { result("diaper changed"); }

}  // namespace game
