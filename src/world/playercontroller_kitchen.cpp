// The action button's steps that hand over to a cut-scene, a panel or a mini-game (the ATM, the
// shop counter, the kitchen, the diaper, the homework), and the operations they schedule for later.
#include "engine/core/log.h"
#include "world/Arrow.h"
#include "world/DialogueBar.h"
#include "world/LevelManager.h"
#include "world/playercontroller.h"
#include "world/scene_actions.h"

namespace game {

namespace {

engine::Node* Named(const char* name) { return engine::Engine::current()->Find(name); }

bool ActiveInScene(const engine::Node* o) { return o && o->shownInTree(); }

}  // namespace

void playercontroller::atmmachine() { gm().atmPanel()->SetShown(true); }

void playercontroller::counter() {
  showCutscene("counter");
  Schedule(&playercontroller::anim_cameraCalled, 2);
}

void playercontroller::milkpick() {
  showMarker(3, false);
  showMarker(13, true);
  Named("feederOnKitchen")->SetShown(false);
  handfeeder->SetShown(true);
  hideButton();
  PlaySound("pickup");
}

void playercontroller::dropfeeder() {
  stopJoystick();
  hideButton();
  Named("baby bed")->child(0)->child(0)->child(0)->SetShown(true);
  handfeeder->SetShown(false);
  PlaySound("pickup");
  showCutscene("babybed");
  stopJoystick();
  startCompletion();
}

void playercontroller::dinning() {
  engine::Log::Info("drop food");
  hideButton();
  tray->SetShown(false);
  dinningtray->SetShown(true);
  pose(false);
  showMarker(4, false);
  if (SelectedLevel() == 3 && !ActiveInScene(handfeeder)) {
    engine::Log::Info("dadad");
    tm().messagecalling();
    showMarker(0, true);
    PointArrowAt(marker(0));
  }
  if (ActiveInScene(gm().actor(2)) && !ActiveInScene(newspaper)) {
    tm().messagecalling();
    showMarker(8, true);
    PointArrowAt(marker(8));
  } else {
    startCompletion();
    if (ActiveInScene(newspaper)) {
      newspapertable->SetShown(true);
      newspaper->SetShown(false);
    }
  }
  PlaySound("pickup");
}

void playercontroller::lunchdelivered() {
  hideButton();
  tray->SetShown(false);
  lunchtray->SetShown(true);
  showMarker(12, false);
  useUpPlace(12);
  showMarker(16, true);
  forkid = true;
  pose(false);
  tm().messagecalling();
  PointArrowAt(marker(16));
  PlaySound("pickup");
}

void playercontroller::diaperpoint() {
  hideButton();
  Named("diaper")->SetShown(false);
  showMarker(15, false);
  useUpPlace(15);
  showMarker(13, true);
  PointArrowAt(marker(13));
  diaperinhand->SetShown(true);
}

void playercontroller::changediaperAction() {
  gm().showControls(false);
  gm().runCountdown(false);
  showMarker(10, false);
  gm().cutsceneCamera()->SetShown(true);
  hideButton();
  diaperinhand->SetShown(false);
  PlayClip(gm().cutsceneCamera(), "diaper");
  PlaySound("pickup");
  // Owned by the level manager: the diaper's completion must outlive anything the clip hides.
  gm().StartRoutine(gm().competelevel());
}

void playercontroller::homework() {
  LevelManager& g = gm();
  g.runCountdown(false);
  g.puzzleBoard(SelectedLevel() == 9 ? 0 : 1)->SetShown(true);
  hideButton();
  g.playObject(0)->SetShown(false);
  g.playObject(1)->SetShown(false);
  g.playerRig(0)->SetShown(false);
  g.playerRig(1)->SetShown(false);
  // Nobody walks while the board is up: the thumb stick would only sit over the picture.
  g.showControls(false);
  g.instructionPanel()->SetShown(true);
  SetText(Named("ins_message")->Get<engine::Text>(), "solve the puzzle to complete your homework");
}

// --- scheduled for later --------------------------------------------------------------------

// The end of the kitchen cut-scene. It runs on a hidden character (the step hid it) and is what
// shows it again.
void playercontroller::foodinputfalse() {
  LevelManager& g = gm();
  if (!forkid) {
    tray->SetShown(true);
    g.actor(4)->SetShown(false);
    g.playerRig(0)->SetShown(true);
    g.playerRig(1)->SetShown(true);
    g.cutsceneCamera()->SetShown(false);
    g.showControls(true);
    g.runCountdown(true);
    pose(true);
    return;
  }
  pickupbuttonclicked();
  g.playerRig(0)->SetShown(true);
  g.playerRig(1)->SetShown(true);
  g.actor(4)->SetShown(false);
  g.cutsceneCamera()->SetShown(false);
  g.showControls(true);
  g.runCountdown(true);
  PointArrowAt(marker(13));
}

void playercontroller::anim_cameraCalled() {
  LevelManager& g = gm();
  if (forbaby == "counter") {
    g.counterPanel()->SetShown(true);
    engine::Log::Info("wrok counter contiue");
    return;
  }
  g.playerRig(2)->SetShown(true);
  g.actor(4)->SetShown(false);
  tm().messagecalling();
  g.cutsceneCamera()->SetShown(false);
  g.playerRig(0)->SetShown(true);
  showMarker(1, true);
  PointArrowAt(marker(1));
}

void playercontroller::atmmachinework() {
  LevelManager& g = gm();
  showCutscene("atm");
  Place(g.playerRig(1), {-25.84329f, 0.004035294f, 23.01452f}, {0, -90, 0});
  g.playerRig(0)->SetShown(false);
  showMarker(0, false);
  useUpPlace(0);  // one right code is enough: the machine offers nothing more
  Schedule(&playercontroller::anim_cameraCalled, 5);
}

void playercontroller::changediaper() {
  engine::Log::Info("ccc");
  PlayClip(gm().cutsceneCamera(), "camerababy");
  startCompletion();
}

}  // namespace game
