// The action button's steps: what each shows and hides, where the arrow turns, what it plays.
#include <functional>

#include "world_fixture.h"

namespace world_test {
namespace {

// These tests play a level in the real scene, bring her into a zone and press the action button,
// then compare the scene with what the step should have left. Carrying and handing-over steps are
// rows of a table run by one loop, while tidying, unknown actions and homework have tests of their
// own because they need several presses or other checks. sounds() hands over what has played since
// it was last called, so it is called once before a press to empty it and again afterwards to read
// that press alone.
class Actions : public WorldFixture {
 protected:
  // Level complete: the completion routine stopped the countdown, hid the controls and, 2 s and a
  // fade later, the result scene is there.
  bool completes() {
    // Returns as soon as the result scene is there. The limit of 5 leaves room for the 2 s and the
    // fade, and a step that does not complete is known only once the limit has run out.
    return runUntil([&] { return sceneName() == "complete"; }, 5);
  }
};

// One press of the action button and what it must leave behind. The rows fill these fields by
// position, so a field added or moved here has to be added or moved in each row.
struct ActionCase {
  const char* name;
  int level;
  const char* zone;
  // Prepares the scene after the level has started and before the zone is entered, mostly by
  // putting something in her hands. Null when the level's own start will do.
  std::function<void(Actions&)> before;
  // Only paths in shown may begin with '~'; hidden paths are looked up exactly as written.
  std::vector<std::string> shown, hidden;
  // Compared as a whole list, so an empty one demands silence rather than leaving the sounds
  // unchecked.
  std::vector<std::string> sounds;
  const char* arrowAt;  // path of the arrow's new target, or null when it does not turn
  bool completes;
};

// Several rows share a zone and differ only in level or in what she holds. The baby's bed is used
// three times: level 4 as it starts, level 4 with the diaper in hand, and level 5 with the feeder.
// The bag drop in level 7 leaves the father's bag hidden, while in level 6 both bags are shown.
std::vector<ActionCase> CarryingCases() {
  // The before functions capture nothing, so they cannot use this copy and build their paths from
  // kHands again.
  const std::string h = kHands;
  return {
      {"pickup",
       4,
       "Characters/Actor0_Baby/BabyZone",
       nullptr,
       {h + "BabyInArms", "TargetPoints/Marker13"},
       {"Characters/Actor0_Baby"},
       {"pickup"},
       "TargetPoints/Marker13",
       false},
      {"drop",
       4,
       kBabyBed,
       nullptr,
       {"House/baby bed/BabyLying", "TargetPoints/Marker15", "CutsceneCamera"},
       {h + "BabyInArms", "TargetPoints/Marker13", "Canvas/Controls"},
       {"pickup"},
       "TargetPoints/Marker15",
       false},
      {"pickobjects",
       2,
       "House/wrongplaceobjects/Object0/Marker",
       nullptr,
       {h + "Dust0", "House/set objects room/BookPlace"},
       {"House/wrongplaceobjects/Object0"},
       {"product"},
       "House/set objects room/BookPlace",
       false},
      {"pickbag",
       7,
       "Zones/Level7/Marker8/bagpickpoint",
       nullptr,
       {h + "SchoolBagInHands", "TargetPoints/Marker9"},
       {"House/LyingAbout/bag", "TargetPoints/Marker8"},
       {"pickup"},
       "TargetPoints/Marker9",
       false},
      {"bagdrop in level 7",
       7,
       "Zones/Level7/Marker9/bagdrop",
       [](Actions& t) { t.show(std::string(kHands) + "SchoolBagInHands"); },
       {"House/PlacedProps/KidsBagAtDesk", "TargetPoints/Marker13"},
       {h + "SchoolBagInHands", "House/PlacedProps/FatherBagAtDoor"},
       {"pickup"},
       "TargetPoints/Marker13",
       true},
      {"bagdrop in level 6",
       6,
       "Zones/Level7/Marker9/bagdrop",
       nullptr,
       {"House/PlacedProps/KidsBagAtDesk", "House/PlacedProps/FatherBagAtDoor"},
       {},
       {"pickup"},
       "TargetPoints/Marker13",
       true},
      {"fatherbagpoint",
       6,
       "Zones/Level6/Marker10/fatherbagpoint",
       nullptr,
       {h + "CaseInHands", "TargetPoints/Marker6"},
       {"House/LyingAbout/briefcase"},
       {},
       "TargetPoints/Marker6",
       false},
      {"toypoint",
       9,
       "Zones/Level9/Marker16/toypoint",
       nullptr,
       {h + "BasketInHands", "TargetPoints/Marker17", "Characters/Actor8_BabyInPlaypen"},
       {"House/LyingAbout/basket", "TargetPoints/Marker16"},
       {},
       "TargetPoints/Marker17",
       false},
      {"toydrop",
       9,
       "Zones/Level9/Marker17/toydrop",
       [](Actions& t) { t.show(std::string(kHands) + "BasketInHands"); },
       {"House/PlacedProps/ToyAtBaby"},
       {h + "BasketInHands"},
       {},
       nullptr,
       true},
      {"diaperpoint",
       4,
       "Zones/Level4/Marker15/diaperpoint",
       nullptr,
       {h + "DiaperInHand", "TargetPoints/Marker13"},
       {"House/LyingAbout/diaper", "TargetPoints/Marker15"},
       {},
       "TargetPoints/Marker13",
       false},
      {"change diaper",
       4,
       kBabyBed,
       [](Actions& t) { t.show(std::string(kHands) + "DiaperInHand"); },
       {"CutsceneCamera"},
       {h + "DiaperInHand", "Canvas/Controls"},
       {"pickup"},
       nullptr,
       true},
      {"drop feeder",
       5,
       kBabyBed,
       [](Actions& t) { t.show(std::string(kHands) + "FeederInHand"); },
       {"~House/baby bed/BabyLying/Arms/Bottle", "CutsceneCamera"},
       {h + "FeederInHand"},
       {"pickup"},
       nullptr,
       true},
      {"lunch delivered",
       9,
       "Zones/Level9/Marker12/lunch delivered",
       [](Actions& t) { t.show(std::string(kHands) + "TrayInHands"); },
       {"House/PlacedProps/LunchOnTable", "TargetPoints/Marker16", "Canvas/DialogueBar"},
       {h + "TrayInHands", "TargetPoints/Marker12"},
       {"pickup"},
       "TargetPoints/Marker16",
       false},
  };
}

TEST_F(Actions, EachStepShowsHidesPointsAndPlaysAsItShould) {
  for (const ActionCase& c : CarryingCases()) {
    SCOPED_TRACE(c.name);
    playLevel(c.level);
    // Her hands are filled before she enters, so that both the entry and the press find the state
    // the row describes.
    if (c.before) c.before(*this);
    enter(c.zone);
    // Drops whatever the level's start and the walk into the zone played, so the later comparison
    // hears the press alone.
    sounds();
    press();
    frames(1);
    // A leading '~' asks only for the object's own flag (its parent may be hidden).
    for (const auto& p : c.shown)
      EXPECT_TRUE(p[0] == '~' ? must(p.substr(1))->shownSelf() : active(p)) << p << " should be shown";
    for (const auto& p : c.hidden) EXPECT_FALSE(active(p)) << p << " should be hidden";
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_FALSE(buttonShown());
    // Null leaves the arrow unchecked; it does not assert that the arrow stayed where it was.
    if (c.arrowAt) {
      EXPECT_EQ(arrowTarget(), must(c.arrowAt));
    }
    // Comes last because it lets time run and may change the scene, after which the paths checked
    // above could no longer be relied on. Rows that should not complete are tested too, by waiting
    // out the limit.
    EXPECT_EQ(completes(), c.completes);
  }
}

// Fetches and places four things in a fixed order, whichever zone she enters first. Each round
// fetches thing i, drops it at its own place and checks that the next one is offered.
TEST_F(Actions, TidyingTakesTheThingsInOrderAndTheFourthCompletes) {
  playLevel(2);
  const char* things[] = {"Book", "Ball", "Shoe", "Teddy"};
  // Entering the zone of thing 2 first still fetches thing 0.
  enter("House/wrongplaceobjects/Object2/Marker");
  press();
  EXPECT_FALSE(active("House/wrongplaceobjects/Object0"));
  EXPECT_TRUE(active("House/wrongplaceobjects/Object2"));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(things[i]);
    const std::string place = std::string("House/set objects room/") + things[i] + "Place";
    // Thing 0 is already in her hands from the press before the loop, so only things 1 to 3 are
    // fetched here.
    if (i > 0) {
      enter("House/wrongplaceobjects/Object" + std::to_string(i) + "/Marker");
      press();
    }
    enter(place);
    sounds();
    press();
    EXPECT_EQ(sounds(), std::vector<std::string>{"product"});
    EXPECT_TRUE(active(place + "/" + things[i] + "InPlace"));
    EXPECT_FALSE(active(place + "/Hint"));
    EXPECT_FALSE(must(place)->Get<engine::BoxCollider>()->enabled()) << "a finished place offers no drop";
    // Counts the things put away: 1 after the book, 4 after the teddy.
    EXPECT_EQ(pc().dustvalu, i + 1);
    // After thing i the marker of thing i + 1 is shown and becomes the arrow's target, so the book
    // leads to Object1. The fourth has no successor, and the level completes instead.
    if (i < 3) {
      const std::string next = "House/wrongplaceobjects/Object" + std::to_string(i + 1) + "/Marker";
      EXPECT_TRUE(active(next));
      EXPECT_EQ(arrowTarget(), must(next));
    }
  }
  EXPECT_TRUE(completes());
}

TEST_F(Actions, UnknownOrEmptyActionsDoNothing) {
  playLevel(6);
  for (const char* action : {"", "Dinning", "walk"}) {
    // Sets the action's name directly instead of entering a zone, so names that no zone of this
    // level gives can be tried.
    pc().forbaby = action;
    press();
  }
  frames(1);
  EXPECT_TRUE(sounds().empty());
  EXPECT_TRUE(active("Canvas/Controls"));
  EXPECT_TRUE(markerShown(6));
}

// Both levels use the same homework zone, so the level alone decides the board: the first in level
// 9, the second in level 10.
TEST_F(Actions, HomeworkOpensTheBoardOfItsLevel) {
  for (const int level : {9, 10}) {
    SCOPED_TRACE(level);
    playLevel(level);
    enter("Zones/Level10/Marker14/homework");
    sounds();
    press();
    EXPECT_EQ(active("HomeworkBoard1"), level == 9);
    EXPECT_EQ(active("HomeworkBoard2"), level != 9);
    EXPECT_TRUE(active("Canvas/InstructionPanel"));
    EXPECT_EQ(text("Canvas/InstructionPanel/Card/ins_message"), "solve the puzzle to complete your homework");
    EXPECT_FALSE(active("Mother"));
    EXPECT_FALSE(active("House"));
    EXPECT_FALSE(active("Canvas/Controls")) << "no thumb stick over the picture";
    // The countdown stands still while the instruction is up, and runs again only after ins_ok
    // below.
    EXPECT_FALSE(gm().timeCheck);
    EXPECT_TRUE(sounds().empty());
    gm().ins_ok();
    EXPECT_FALSE(active("Canvas/Controls")) << "the instruction's OK restarts the clock only";
    EXPECT_TRUE(gm().timeCheck);
  }
}

}  // namespace
}  // namespace world_test
