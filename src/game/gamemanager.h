#pragma once
// The level manager of the main game: reads the level and its time limit, applies the level's
// set-up, runs the countdown, plays the cut-scenes, serves the pause panel, and ends the level
// (completion: the time left is saved and "complete" follows; failure: "failed"). It also holds
// the state of the ATM pad, the shop counter, the online store and the homework puzzle.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "world/LevelManager.h"
#include "world/scene_actions.h"

namespace game {

// What a level sets up when the main game starts, in this order: the shop (the shop's player
// and surroundings, the camera on her), every actor hidden, `show` shown one after another, the
// instruction panel with `instruction`, the placements, the clips, the guidance arrow on `arrow`.
struct LevelSetup {
  bool shopping = false;
  bool hideActors = false;
  std::vector<engine::Node*> show;
  std::string instruction;
  std::vector<Placement> placements;
  std::vector<ClipCue> clips;
  engine::Node* arrow = nullptr;  // nothing: the arrow waits for the first step to aim it
  int cartvalue = 0;              // the player controller's cart value
  int firstProduct = 1;           // the first of the shop's products on the till's list
  // The time limit a first launch saves for the level, and a damaged saved one is set back to.
  float firstRunLimit = 180;
  // The dialogue's first step (0: the counter keeps its initial value).
  int firstStep = 0;
  // The completion leaves the stick alone (levels played on a panel, with no one walking).
  bool keepStick = false;
  // The level's trigger zones: a hidden group, shown at the start, "MarkerN" children shown with
  // marker N (see showMarker).
  engine::Node* zones = nullptr;
  static void ReflectRecord(engine::RecordBuilder<LevelSetup>& r);
};

// A cut-scene the level manager plays by number: the cut-scene camera's clip (its default clip
// when empty) and how long until it closes.
struct Cutscene {
  std::string clip;
  float seconds = 4;
  static void ReflectRecord(engine::RecordBuilder<Cutscene>& r);
};

class gamemanager : public LevelManager {
  KEL_COMPONENT(gamemanager, LevelManager)
 public:
  // Scene fields, in declaration order.
  std::vector<engine::Node*> playObjects;
  engine::Node* animCam = nullptr;
  std::vector<engine::Node*> TPS;
  engine::Node* pasuepanel = nullptr;
  engine::Node* instructionpanel = nullptr;
  engine::Text* ins_text = nullptr;
  engine::Node* shoppingpanel = nullptr;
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
  std::vector<engine::Node*> environments;
  // Each level's set-up, [0] for level 1.
  std::vector<LevelSetup> levelsetups;
  // The cut-scenes camanimationcalled plays, [0] for cut-scene 1.
  std::vector<Cutscene> cutscenes;
  int productlv = 1;
  int levelvalues = 0;

  void OnBegin() override;
  void OnFrame() override;

  // Buttons and calls from the other gameplay components.
  void timerValue();
  void ins_ok();
  void camanimationcalled(int val) override;
  void pausebtn();
  void resumebtn();
  void replaybtn();
  void homebtn();
  // The window lost focus (or the app went to the background): the pause card opens, as the pause
  // button would, whenever the level is being played and nothing else has stopped it. No sound and
  // no ad: the player is not looking.
  void pauseForFocusLoss();
  void completed();
  engine::Routine competelevel() override;
  void atmbuttoncode(int num);
  void clearbtn();
  void atmcodeokbutton();
  void productsameCheck();

  // Marker N (child N of target_points) and actor N (entry N of characters).
  engine::Node* marker(int n) const { return target_points->child(static_cast<size_t>(n)); }
  engine::Node* actor(int n) const { return characters.at(static_cast<size_t>(n)); }
  int markerCount() const override { return static_cast<int>(target_points->childCount()); }
  void showControls(bool shown) override { controls->SetShown(shown); }
  void runCountdown(bool running) override { timeCheck = running; }
  void hideEveryActor() override;
  // Showing marker N also shows this level's zones at its place (a child "MarkerN" of the level's
  // zone group); hiding it leaves them, since markers only guide. A step that uses a place up
  // hides its zones itself, and forgets the action with them: a zone hidden under her feet
  // reports no exit.
  void showMarker(int n, bool shown) override;
  void useUpZonesAt(int n) override;
  engine::Node* zonesAt(int n) const;
  // The row of the level being played; a level without one sets nothing up.
  const LevelSetup& setup() const;

  // Countdown text: whole minutes and seconds, two digits each ("02:59").
  static std::string FormatTime(float secondsLeft);

 private:
  void applySetup(const LevelSetup& row);
  void shoppingSetup();
  void animcallCamclosed();
};

// The saved time limit of a level. One that is missing (the store skips a damaged row), of
// another type, not finite or not positive would end the level at once on every try: it is saved
// again with the level's first-run limit, with an error line.
float TimeLimitOf(int level, float firstRunLimit);

}  // namespace game
