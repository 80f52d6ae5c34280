// Walking into and out of the zones: which action the button offers, and the zones that act at once.
#include <tuple>

#include "world_fixture.h"

namespace world_test {
namespace {

class ZoneRows : public WorldFixture {};

// The bed's action depends on what is shown in her hands when she enters, so both hand objects are
// set before enter(). With both shown the diaper wins; with neither, only the plain drop is left.
TEST_F(ZoneRows, BabyBedOffersTheDiaperOverTheBottleOverTheDrop) {
  struct Case {
    bool diaper, feeder;
    const char* action;
  };
  for (const Case c : {Case{true, true, "change diaper"}, Case{true, false, "change diaper"},
                       Case{false, true, "drop feeder"}, Case{false, false, "drop"}}) {
    SCOPED_TRACE(std::string("diaper ") + (c.diaper ? "yes" : "no") + ", bottle " + (c.feeder ? "yes" : "no"));
    playLevel(4);
    show(std::string(kHands) + "DiaperInHand", c.diaper);
    show(std::string(kHands) + "FeederInHand", c.feeder);
    enter(kBabyBed);
    EXPECT_EQ(pc().action(), c.action);
    EXPECT_TRUE(buttonShown());
  }
}

// Each zone that offers an action: the button keeps the action's name for the controller and
// shows a player's word for it (the milk step offers none: the kitchen hands the bottle over).
TEST_F(ZoneRows, TheButtonShowsAPlayersWordAndKeepsTheActionsName) {
  struct Case {
    const char* zone;  // its name, or its tag where `byTag`
    bool byTag;
    const char* action;
    const char* word;
  };
  const Case cases[] = {
      {"atm machine", false, "atm machine", "USE ATM"},
      {"cart", false, "cart", "TAKE CART"},
      {"product", true, "product", "ADD TO CART"},
      {"counter", false, "counter", "PAY"},
      {"baby", true, "pickup", "PICK UP BABY"},
      {"babybed", true, "drop", "PUT IN BED"},
      {"dinningpoint", false, "dinning", "PUT ON TABLE"},
      {"bagpickpoint", false, "pickbag", "TAKE BAG"},
      {"bagdrop", false, "bagdrop", "PUT BAG DOWN"},
      {"newspaperpick", false, "newspaperpick", "TAKE PAPER"},
      {"fatherbagpoint", false, "fatherbagpoint", "TAKE BRIEFCASE"},
      {"lunch delivered", false, "lunch delivered", "SERVE LUNCH"},
      {"homework", false, "homework", "HELP HOMEWORK"},
      {"diaperpoint", false, "diaperpoint", "TAKE DIAPER"},
      {"pick", true, "pickobjects", "PICK UP"},
      {"drop", true, "dropobjects", "PUT AWAY"},
      {"toypoint", false, "toypoint", "TAKE TOYS"},
      {"toydrop", false, "toydrop", "GIVE TOYS"},
  };
  // One level serves all the rows, so each row has to leave its zone before the next one enters.
  playLevel(6);
  const std::string label = "Canvas/PlayButtons/babypickbtn/Label";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    // A bare node is enough, because a zone is matched by its name or its tag alone. In the tag
    // rows the name "a zone" fits no row, so the action can only have come from the tag.
    engine::Node* zone = eng.CreateObject(c.byTag ? "a zone" : c.zone);
    if (c.byTag) zone->tag = c.zone;
    pc().ZoneEntered(*zone);
    EXPECT_TRUE(buttonShown());
    EXPECT_EQ(pc().action(), c.action);
    EXPECT_EQ(text(label), c.word);
    // Left while the node still exists, then destroyed. The newspaper's offer outlives its
    // leaving, so the row after it starts with the button already up; there the action and the
    // word show that the new zone took over.
    pc().ZoneLeft(*zone);
    eng.DestroyAtOnce(zone);
  }
  // The two the cot offers with something in hand.
  for (const auto& [inHand, action, word] : {std::tuple{"FeederInHand", "drop feeder", "FEED BABY"},
                                             std::tuple{"DiaperInHand", "change diaper", "CHANGE DIAPER"}}) {
    // One thing in hand at a time: the bottle is hidden again before the diaper is shown, so each
    // pass tests its own object.
    show(std::string(kHands) + inHand);
    enter(kBabyBed);
    EXPECT_EQ(pc().action(), action);
    EXPECT_EQ(text(label), word);
    leave(kBabyBed);
    show(std::string(kHands) + inHand, false);
  }
}

TEST_F(ZoneRows, BedZonesOpenTheDialogueOnEveryEntryAndNeverTheButton) {
  for (const char* bed : {kHarryBed, kFatherBed}) {
    SCOPED_TRACE(bed);
    playLevel(5);
    // The second entry shows that the message is not given once only.
    for (int entry = 0; entry < 2; ++entry) {
      enter(bed);
      EXPECT_TRUE(active("Canvas/DialogueBar")) << "entry " << entry;
      EXPECT_FALSE(active("Canvas/Controls"));
      EXPECT_FALSE(gm().timeCheck);
      EXPECT_FALSE(buttonShown());
      // The bar has to be closed before the next entry, or the check there would pass on the
      // message still open from this one.
      answerDialogues();
      leave(bed);
    }
    // Leaving still forgets whatever action was offered before.
    enter("Zones/Level10/Marker14/homework");
    // The homework zone was not left, so its offer still stands here. Leaving the bed has to clear
    // an offer the bed never made.
    enter(bed);
    answerDialogues();
    leave(bed);
    EXPECT_FALSE(buttonShown());
    EXPECT_EQ(pc().action(), "");
  }
}

TEST_F(ZoneRows, LeavingAZoneForgetsItsActionExceptTheNewspaper) {
  struct Case {
    const char* zone;
    const char* action;
    bool keptAfterLeaving;
  };
  for (const Case c : {Case{kNewspaper, "newspaperpick", true}, Case{kDining, "dinning", false},
                       Case{"Zones/Level7/Marker8/bagpickpoint", "pickbag", false},
                       Case{"Zones/Level9/Marker17/toydrop", "toydrop", false}}) {
    SCOPED_TRACE(c.zone);
    playLevel(6);
    enter(c.zone);
    EXPECT_EQ(pc().action(), c.action);
    leave(c.zone);
    EXPECT_EQ(buttonShown(), c.keptAfterLeaving);
    EXPECT_EQ(pc().action(), c.keptAfterLeaving ? c.action : "");
  }
}

TEST_F(ZoneRows, NewspaperPickedUpAnywhereAfterItsZone) {
  playLevel(6);
  show("Characters/Actor2_Father");
  enter(kNewspaper);
  leave(kNewspaper);
  // She has already left the zone; the press works because leaving the newspaper keeps its action.
  press();
  EXPECT_TRUE(active(std::string(kHands) + "PaperInHand"));
  // The pick-up zone is a child of the paper on the table, so hiding the paper takes the zone away
  // with it.
  EXPECT_FALSE(active("Characters/Actor2_Father/newspaperontable"));
  EXPECT_TRUE(markerShown(4));
  EXPECT_EQ(arrowTarget(), marker(4));
}

TEST_F(ZoneRows, BreakfastPointLeadsToMarker12InLevel9And7Elsewhere) {
  // Level 3 shows that the choice turns on level 9 alone: 6 and 3 both lead to marker 7, 9 leads
  // to marker 12.
  for (const int level : {6, 9, 3}) {
    SCOPED_TRACE(level);
    playLevel(level);
    const int next = level == 9 ? 12 : 7;
    // No button is pressed and no frame runs before the checks: entering is enough to start the
    // cut-scene.
    enter(kBreakfast);
    EXPECT_TRUE(markerShown(next));
    EXPECT_FALSE(markerShown(next == 12 ? 7 : 12));
    EXPECT_EQ(arrowTarget(), marker(next));
    EXPECT_EQ(sounds(), std::vector<std::string>{"Kitchen"});
    EXPECT_FALSE(active(kBreakfast)) << "the kitchen zone hides itself";
    EXPECT_FALSE(active("Mother"));
    EXPECT_TRUE(active("CutsceneCamera"));
  }
}

TEST_F(ZoneRows, DoorZoneShowsTheButtonOnlyWhileTheDoorIsShut) {
  playLevel(5);
  for (const char* name : {"door1", "door2", "door3"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string("House/") + name;
    enter(path);
    // An open door is entered last in each pass and not left, so from door2 on this also checks
    // that a new door replaces the remembered one.
    EXPECT_EQ(pc().doorname, name);
    EXPECT_EQ(pc().objname, must(path));
    EXPECT_TRUE(active("Canvas/PlayButtons/doorbtn"));
    leave(path);
    EXPECT_FALSE(active("Canvas/PlayButtons/doorbtn"));
    // The door component sits on the zone's first child. Setting its flag directly gives an open
    // door without pressing the button.
    must(path)->child(0)->Get<game::door>()->dooropen = true;
    enter(path);
    EXPECT_EQ(pc().objname, must(path)) << "an open door is still remembered";
    EXPECT_FALSE(active("Canvas/PlayButtons/doorbtn"));
  }
}

TEST_F(ZoneRows, AZoneMatchingNoRowChangesNothing) {
  playLevel(2);
  // A standing offer gives the unmatched zone something to disturb. Unlike a bed, it must leave
  // that offer alone on entry and on leaving.
  enter("Zones/Level10/Marker14/homework");
  engine::Node* plain = eng.CreateObject("Plain");
  plain->tag = "Untagged";
  pc().ZoneEntered(*plain);
  pc().ZoneLeft(*plain);
  EXPECT_EQ(pc().action(), "homework");
  EXPECT_TRUE(buttonShown());
  EXPECT_TRUE(sounds().empty());
}

}  // namespace
}  // namespace world_test
