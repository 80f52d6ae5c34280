#pragma once
// The player controller: turns the walk through the house and the shop into chore steps. Trigger
// zones and the action button are cues for the scene's chore rows (choresteps), which reveal the
// button (remembering which action it performs) and do each step; the doors and the carrying
// mechanisms (the cart, the room's misplaced objects) are hers.
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace engine {
class Animator;
}

namespace game {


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

  // The action the button performs, or "" when none.
  const std::string& action() const { return forbaby; }

  // What the chore rows ask of her (see choresteps): the button offering an action, the button
  // going with or without the action, carrying or not, and the mechanisms below by name.
  void offer(const std::string& actionName);
  void hideButton();
  void forgetAction();
  void pose(bool carrying);
  void Perform(std::string_view mechanism);
  static bool Performs(std::string_view mechanism);

 private:
  struct Mechanisms;
  void changediaper();

  // Carrying: the shopping cart and its grocery items, and tidying the child's room.
  void takecart();
  void cartitem();
  void fetchobject();
  void putobject();

  void pointCartArrowAt(engine::Node* node);
  void result(std::string_view name);
};

}  // namespace game
