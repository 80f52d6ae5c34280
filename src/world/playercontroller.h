#pragma once
// The player controller: turns the walk through the house and the shop into chore steps. Trigger
// zones reveal the action button (remembering which action it performs) or the door button, or act
// at once; the action button performs the remembered step; a few steps run later, scheduled.
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace engine {
class Animator;
}

namespace game {

class LevelManager;
class DialogueBar;

class playercontroller : public engine::Component {
  KEL_COMPONENT(playercontroller, engine::Component)
 public:
  // Scene fields, in declaration order.
  engine::Node* cartInHand = nullptr;
  engine::Node* arrow = nullptr;
  engine::Node* objname = nullptr;
  engine::Node* kidsbag = nullptr;
  engine::Node* newspaper = nullptr;
  engine::Node* fatherbag = nullptr;
  engine::Node* tray = nullptr;
  engine::Node* lunchtray = nullptr;
  engine::Node* dinningtray = nullptr;
  engine::Node* newspapertable = nullptr;
  engine::Node* baskettoy = nullptr;
  engine::Node* babytoy = nullptr;
  engine::Node* doorbtn = nullptr;
  engine::Node* babypickbtn = nullptr;
  engine::Node* babyinhand = nullptr;
  engine::Node* handfeeder = nullptr;
  engine::Node* schoolbag = nullptr;
  engine::Node* briefcase = nullptr;
  engine::Node* diaperinhand = nullptr;
  bool forkid = false;
  std::string doorname;
  std::string forbaby;  // empty: no action (none yet, or forgotten on leaving a zone)
  LevelManager* GM = nullptr;
  DialogueBar* TM = nullptr;
  engine::Animator* anim = nullptr;
  std::vector<engine::Node*> dustobjects;
  int dustvalu = 0;
  int value = 0;
  int cartvalue = 0;

  void OnBegin() override;
  void OnVolumeEnter(engine::Collider& other) override;
  void OnVolumeExit(engine::Collider& other) override;

  // What the trigger events do with the zone object the player's volume met.
  void ZoneEntered(engine::Node& zone);
  void ZoneLeft(engine::Node& zone);

  // The action button: performs the action remembered in forbaby.
  void pickupbuttonclicked();
  // The door button: opens the door whose zone was entered last.
  void opendoor();
  // The ATM's cash cut-scene, after the right code.
  void atmmachinework();
  // The end of the ATM and counter cut-scenes.
  void anim_cameraCalled();

  // The action the button performs, or "" when none.
  const std::string& action() const { return forbaby; }
  // Every name forbaby can hold, in the order of the action table.
  static const std::vector<std::string_view>& ActionNames();

 private:
  struct ActionTable;
  void foodinputfalse();
  void changediaper();

  void showActionButton(const std::string& actionName);
  void forgetAction();
  void milkStep(engine::Node& zone);
  void breakfastStep(engine::Node& zone);
  void kitchenCutsceneStart(engine::Node& zone);

  // Carrying and delivering.
  void cart();
  void product();
  void pickobjects();
  void dropobjects();
  void pickup();
  void drop();
  void pickbag();
  void bagdrop();
  void fatherbagpoint();
  void newspaperpick();
  void toypoint();
  void toydrop();
  // Kitchen, baby care, shop counter and homework.
  void atmmachine();
  void counter();
  void milkpick();
  void dropfeeder();
  void dinning();
  void lunchdelivered();
  void diaperpoint();
  void changediaperAction();
  void homework();

  // Small shared steps.
  LevelManager& gm();
  DialogueBar& tm();
  engine::Node* marker(int n);
  // The place at marker n is done with: its zones go, and the action they offered with them.
  void useUpPlace(int n);
  void showMarker(int n, bool shown);
  void pose(bool carrying);
  void hideButton();
  void stopJoystick();
  void startCompletion();
  void pointCartArrowAt(engine::Node* node);
  void showCutscene(const std::string& clip);
};

}  // namespace game
