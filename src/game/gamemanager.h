#pragma once
// The level manager of the main game: reads the level and its time limit, applies the level's
// set-up, runs the countdown, plays the cut-scenes, serves the pause panel, and ends the level
// (completion: the time left is saved and "complete" follows; failure: "failed"). It also holds
// the state of the ATM pad, the shop counter, the online store and the homework puzzle.
#include <string>
#include <vector>

#include "engine/engine.h"

namespace game {

class gamemanager : public engine::Component {
  KEL_COMPONENT(gamemanager, engine::Component)
 public:
  // Scene fields, in declaration order.
  std::vector<engine::Node*> playObjects;
  engine::Node* animCam = nullptr;
  std::vector<engine::Node*> TPS;
  std::vector<engine::Node*> levelpoints;
  engine::Node* pasuepanel = nullptr;
  engine::Node* instructionpanel = nullptr;
  engine::Text* ins_text = nullptr;
  engine::Node* shoppingpanel = nullptr;
  engine::Node* babytoys = nullptr;
  std::string slectedproductname;
  std::vector<engine::Node*> characters;
  engine::Node* requriedproduct = nullptr;
  engine::Node* controls = nullptr;
  engine::Text* coinstext = nullptr;
  int coins = 500;
  engine::Node* target_points = nullptr;
  std::vector<engine::Node*> puzzlegame;
  engine::Text* timer_txt = nullptr;
  bool timeCheck = false;
  int a = 0;
  float timer = 0;
  int requriedproducts = 6;
  int puzzlevalue = 0;
  engine::Node* atmpanel = nullptr;
  engine::Node* productlines = nullptr;
  engine::Node* productcalculatorpanel = nullptr;
  std::vector<std::string> atmcodes{"3174", "5902", "5902", "8416", "7361", "4058"};
  std::vector<std::string> buyproductsName{"fish", "egg", "cookies", "water", "juice", "meat", "cake", "pizza"};
  std::vector<std::string> buyproductsPrice{"55", "44", "32", "12", "54", "35", "65", "45"};
  std::vector<engine::Text*> productsText;
  std::vector<engine::Text*> productrates;
  engine::Text* atmtxt = nullptr;
  engine::Text* atmcode = nullptr;
  engine::Text* producttxt = nullptr;
  engine::Node* marketpoint = nullptr;
  std::vector<engine::Node*> environments;
  // Each level's trigger zones, [0] for level 1: a hidden group that the level's set-up shows.
  std::vector<engine::Node*> levelzones;
  int productlv = 1;
  int levelvalues = 0;

  void OnBegin() override;
  void OnFrame() override;

  // Buttons and calls from the other gameplay components.
  void timerValue();
  void ins_ok();
  void camanimationcalled(int val);
  void pausebtn();
  void resumebtn();
  void replaybtn();
  void homebtn();
  void completed();
  engine::Routine competelevel();
  void atmbuttoncode(int num);
  void clearbtn();
  void atmcodeokbutton();
  void productsameCheck();

  // Marker N (child N of target_points) and actor N (entry N of characters).
  engine::Node* marker(int n) const { return target_points->child(static_cast<size_t>(n)); }
  engine::Node* actor(int n) const { return characters.at(static_cast<size_t>(n)); }
  void hideEveryActor();
  // Showing marker N also shows this level's zones at its place (a child "MarkerN" of the level's
  // zone group); hiding it leaves them, since markers only guide. A step that uses a place up
  // hides its zones itself, and forgets the action with them: a zone hidden under her feet
  // reports no exit.
  void showMarker(int n, bool shown);
  void useUpZonesAt(int n);
  engine::Node* zonesAt(int n) const;
  // Points the scene's guidance arrow at `node`.
  static void PointArrowAt(engine::Node* node);

  // Countdown text: whole minutes and seconds, two digits each ("02:59").
  static std::string FormatTime(float secondsLeft);

 private:
  void mainfunction();
  void shoppingSetup();
  void showInstruction(const std::string& text);
  void animcallCamclosed();
};

// The instruction text of each level, 1 to 10.
const std::string& InstructionText(int level);

}  // namespace game
