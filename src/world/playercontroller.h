#pragma once
// The player controller: turns the walk through the house and the shop into chore steps. Trigger
// zones reveal the action button (remembering which action it performs) or the door button, or act
// at once; the action button performs the remembered step; a few steps run later by name.
#include <string>
#include <vector>

#include "engine/engine.h"

namespace engine {
class Animator;
}

namespace game {

class gamemanager;
class typingmanager;

class playercontroller : public engine::Component {
  KEL_COMPONENT(playercontroller, engine::Component)
 public:
  // Scene fields, in declaration order.
  engine::GameObject* cartInHand = nullptr;
  engine::GameObject* arrow = nullptr;
  engine::GameObject* objname = nullptr;
  engine::GameObject* kidsbag = nullptr;
  engine::GameObject* newspaper = nullptr;
  engine::GameObject* fatherbag = nullptr;
  engine::GameObject* tray = nullptr;
  engine::GameObject* lunchtray = nullptr;
  engine::GameObject* dinningtray = nullptr;
  engine::GameObject* newspapertable = nullptr;
  engine::GameObject* baskettoy = nullptr;
  engine::GameObject* babytoy = nullptr;
  engine::GameObject* doorbtn = nullptr;
  engine::GameObject* babypickbtn = nullptr;
  engine::GameObject* babyinhand = nullptr;
  engine::GameObject* handfeeder = nullptr;
  engine::GameObject* schoolbag = nullptr;
  engine::GameObject* briefcase = nullptr;
  engine::GameObject* diaperinhand = nullptr;
  bool forkid = false;
  std::string doorname;
  std::string forbaby;  // empty: no action (none yet, or forgotten on leaving a zone)
  gamemanager* GM = nullptr;
  typingmanager* TM = nullptr;
  engine::Animator* anim = nullptr;
  std::vector<engine::GameObject*> dustobjects;
  int dustvalu = 0;
  int value = 0;
  int cartvalue = 0;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // What the trigger events do with the zone object the player's volume met.
  void ZoneEntered(engine::GameObject& zone);
  void ZoneLeft(engine::GameObject& zone);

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

 private:
  void foodinputfalse();
  void changediaper();

  void showActionButton(const std::string& actionName);
  void forgetAction();
  void milkStep(engine::GameObject& zone);
  void breakfastStep(engine::GameObject& zone);
  void kitchenCutsceneStart(engine::GameObject& zone);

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
  gamemanager& gm();
  typingmanager& tm();
  engine::GameObject* marker(int n);
  void showMarker(int n, bool shown);
  void pose(bool carrying);
  void hideButton();
  void stopJoystick();
  void startCompletion();
  void pointCartArrowAt(engine::GameObject* node);
  void showCutscene(const std::string& clip);
};

}  // namespace game
