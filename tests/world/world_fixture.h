#pragma once
// The main game at a level, with the house player's controller at hand and helpers that walk into
// a zone (the controller hears of it exactly as from the trigger event) and press buttons.
#include <string>

#include "engine/animation/animation.h"
#include "engine/physics/physics.h"
#include "game/gamemanager.h"
#include "game/typingmanager.h"
#include "support/game_fixture.h"
#include "world/Arrow.h"
#include "world/door.h"
#include "world/playercontroller.h"

namespace world_test {

class WorldFixture : public testing_support::GameFixture {
 protected:
  // Level n, past its instruction panel and first dialogue (where it has them).
  void playLevel(int n) {
    startLevel(n);
    tap("Canvas/InstructionPanel/Card/ins_ok");
    answerDialogues();
    sounds();
  }
  // Taps the dialogue's OK each time it becomes usable, until the bar stays closed.
  void answerDialogues(double limit = 30) {
    for (int i = 0; i < 10; ++i) {
      if (!runUntil([&] { return okUsable() || !active("Canvas/DialogueBar"); }, limit)) return;
      if (!okUsable()) return;
      tap("Canvas/DialogueBar/OK");
      frames(1);
    }
  }
  bool okUsable() const {
    engine::Node* ok = find("Canvas/DialogueBar/OK");
    return ok && ok->shownInTree() && ok->Get<engine::Button>()->interactable;
  }

 public:
  void show(const std::string& path, bool on = true) { must(path)->SetShown(on); }

 protected:
  // The house character's controller, also while a cut-scene hides the character.
  game::playercontroller& pc() { return *must("Mother")->Get<game::playercontroller>(); }
  game::gamemanager& gm() { return *eng.FindComponent<game::gamemanager>(); }
  engine::Node* arrowTarget() { return eng.FindComponent<game::Arrow>()->Target; }
  engine::Node* marker(int i) { return gm().marker(i); }
  bool markerShown(int i) { return marker(i)->shownInTree(); }
  // A zone by path; it is shown first when it waits under a hidden marker or object.
  engine::Node* zone(const std::string& path) {
    engine::Node* z = must(path);
    for (engine::Node* o = z; o; o = o->parent()) o->SetShown(true);
    return z;
  }
  void enter(const std::string& path) { pc().ZoneEntered(*zone(path)); }
  void leave(const std::string& path) { pc().ZoneLeft(*must(path)); }
  void press() { pc().pickupbuttonclicked(); }
  bool buttonShown() { return active("Canvas/PlayButtons/babypickbtn"); }
};

// Zone paths of the main game.
inline constexpr const char* kBabyBed = "Zones/Level4/Marker13/BabyBedZone";
inline constexpr const char* kHarryBed = "Zones/Level5/Marker4/HarryBedZone";
inline constexpr const char* kFatherBed = "Zones/Level6/Marker10/FatherBedZone";
inline constexpr const char* kBreakfast = "Zones/Level6/Marker6/breakfast point";
inline constexpr const char* kMilk = "Zones/Level5/Marker3/MilkZone";
inline constexpr const char* kDining = "Zones/Level6/Marker7/dinningpoint";
inline constexpr const char* kNewspaper = "Characters/Actor2_Father/newspaperontable/newspaperpick";
inline constexpr const char* kHands = "Mother/Hands/";

}  // namespace world_test
