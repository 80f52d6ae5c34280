// Steps that run later by name: the kitchen cut-scenes, the ATM and counter cut-scenes; serving at
// the dining table; and the doors.
#include "world_fixture.h"

namespace world_test {
namespace {

// Here a step starts something that ends later by itself, so the tests check the scene on both
// sides of the moment it falls due. The kitchen scenes start on entering their zone, the counter
// scene on a button press. What the ending does depends on the state it finds then, such as forkid
// or whether the counter has been left, and several tests change that state in between. Serving at
// the table and opening doors are checked in the same way, by scene, arrow, sounds and log.
class Cutscenes : public WorldFixture {};

TEST_F(Cutscenes, MilkStepHandsTheBottleOverOnTheHiddenCharacter) {
  playLevel(5);
  show("TargetPoints/Marker3");
  enter(kMilk);
  EXPECT_EQ(pc().action(), "milkpick");
  EXPECT_FALSE(buttonShown()) << "the milk step offers no button";
  EXPECT_FALSE(active("Mother"));
  EXPECT_FALSE(active("CameraRig"));
  EXPECT_TRUE(active("Characters/Actor4_Mother"));
  EXPECT_TRUE(active("CutsceneCamera"));
  // The cut-scene ends at 5 s: 4.9 s is just before it, and the 0.2 s below reaches 5.1 s, just
  // after.
  seconds(4.9);
  EXPECT_FALSE(active("Mother")) << "still in the cut-scene";
  // Empties the list inside the cut-scene, so the pickup heard below belongs to its end.
  sounds();
  seconds(0.2);
  EXPECT_TRUE(active("Mother"));
  EXPECT_TRUE(active("CameraRig"));
  EXPECT_TRUE(active(std::string(kHands) + "FeederInHand"));
  EXPECT_FALSE(active("House/GroundFloor/feederOnKitchen"));
  EXPECT_FALSE(active("Characters/Actor4_Mother"));
  EXPECT_FALSE(active("CutsceneCamera"));
  EXPECT_TRUE(active("Canvas/Controls"));
  EXPECT_TRUE(gm().timeCheck);
  EXPECT_TRUE(markerShown(13));
  EXPECT_EQ(arrowTarget(), marker(13));
  EXPECT_EQ(sounds(), std::vector<std::string>{"pickup"});
}

TEST_F(Cutscenes, BreakfastEndsWithTheTrayInHandsAndNothingElse) {
  playLevel(6);
  enter(kBreakfast);
  sounds();
  // Ends at 8 s, checked at 7.9 s and again at 8.1 s. The sounds were emptied on entry, so the
  // silence asserted at the end covers the whole cut-scene.
  seconds(7.9);
  EXPECT_FALSE(active("Mother"));
  seconds(0.2);
  EXPECT_TRUE(active("Mother"));
  EXPECT_TRUE(active(std::string(kHands) + "TrayInHands"));
  EXPECT_FALSE(active("CutsceneCamera"));
  EXPECT_TRUE(gm().timeCheck);
  EXPECT_EQ(arrowTarget(), marker(7)) << "the breakfast step already turned the arrow";
  EXPECT_TRUE(sounds().empty());
}

// Delivering the lunch sets forkid. The breakfast cut-scene that follows then ends as the milk one
// does, with the arrow at marker 13 and no tray.
TEST_F(Cutscenes, AfterTheLunchAnyKitchenCutsceneEndsTheMilkWay) {
  playLevel(9);
  show(std::string(kHands) + "TrayInHands");
  enter("Zones/Level9/Marker12/lunch delivered");
  press();
  answerDialogues();
  EXPECT_TRUE(pc().forkid);
  pc().forbaby = "";
  // The zone is shown by hand so that she can enter it in level 9.
  zone(kBreakfast)->SetShown(true);
  enter(kBreakfast);
  seconds(8.1);
  EXPECT_FALSE(active(std::string(kHands) + "TrayInHands")) << "forkid set: no tray this time";
  EXPECT_EQ(arrowTarget(), marker(13));
}

TEST_F(Cutscenes, CounterCutsceneOpensTheCalculatorWhileTheCounterIsStillRemembered) {
  playLevel(3);
  auto& shopper = *must("ShopMother")->Get<game::playercontroller>();
  // The shopper's controller is told of the zone directly, without walking her there. She is not
  // told of leaving it, so the counter is still remembered when the 2 s are up.
  shopper.ZoneEntered(*zone("Zones/Level1/Marker2/counter"));
  shopper.pickupbuttonclicked();
  EXPECT_TRUE(active("CutsceneCamera"));
  seconds(2.1);
  EXPECT_TRUE(active("Canvas/CalculatorPanel"));
  EXPECT_TRUE(log.contains("wrok counter contiue"));
  EXPECT_TRUE(active("CutsceneCamera")) << "the camera stays on while the calculator is used";
}

// The same start as the counter test, but the zone is left before the result comes. The ending
// then brings back the shopper and her camera, opens a dialogue and points to marker 1.
TEST_F(Cutscenes, OtherwiseTheCutsceneEndsTheAtmWay) {
  playLevel(1);
  auto& shopper = *must("ShopMother")->Get<game::playercontroller>();
  shopper.ZoneEntered(*zone("Zones/Level1/Marker2/counter"));
  shopper.pickupbuttonclicked();
  shopper.ZoneLeft(*must("Zones/Level1/Marker2/counter"));  // walked off before the 2 s
  seconds(2.1);
  EXPECT_FALSE(active("Canvas/CalculatorPanel"));
  EXPECT_TRUE(active("ShopMother"));
  EXPECT_TRUE(active("CameraRig"));
  EXPECT_FALSE(active("CutsceneCamera"));
  EXPECT_TRUE(active("Canvas/DialogueBar"));
  EXPECT_TRUE(markerShown(1));
  EXPECT_EQ(arrowTarget(), marker(1));
}

TEST_F(Cutscenes, DinningHasThreeOutcomes) {
  struct Case {
    const char* name;
    bool fatherHome, paperInHand;
    bool dialogue, completes;
  };
  // Only a father at home without his paper holds the level up: he opens a dialogue and the arrow
  // goes to marker 8. In the other two cases serving completes the level.
  for (const Case c :
       {Case{"nobody waits", false, false, false, true}, Case{"Dad waits for his paper", true, false, true, false},
        Case{"the paper is brought", true, true, false, true}}) {
    SCOPED_TRACE(c.name);
    playLevel(6);
    show("Characters/Actor2_Father", c.fatherHome);
    show(std::string(kHands) + "PaperInHand", c.paperInHand);
    show(std::string(kHands) + "TrayInHands");
    enter(kDining);
    sounds();
    // The log carries over from case to case, so the count is taken before the press and compared
    // with itself plus one.
    const int served = log.count("drop food");
    press();
    EXPECT_EQ(sounds(), std::vector<std::string>{"pickup"});
    EXPECT_TRUE(active("House/PlacedProps/TrayOnTable"));
    EXPECT_FALSE(active(std::string(kHands) + "TrayInHands"));
    EXPECT_EQ(active("Canvas/DialogueBar"), c.dialogue);
    EXPECT_EQ(markerShown(8), c.dialogue);
    if (c.dialogue) {
      EXPECT_EQ(arrowTarget(), marker(8));
    }
    EXPECT_EQ(active("House/PlacedProps/NewspaperOnTable"), c.paperInHand);
    EXPECT_FALSE(active(std::string(kHands) + "PaperInHand"));
    // The dialogue is answered before the wait, so that the case which must not complete is not
    // held back merely by an open dialogue.
    answerDialogues();
    const bool done = runUntil([&] { return sceneName() == "complete"; }, 5);
    EXPECT_EQ(done, c.completes);
    // Checked after the wait, so a second serving during that time would show as well.
    EXPECT_EQ(log.count("drop food"), served + 1);
  }
}

// Two tests run on one press and both leave their marker shown, but the arrow has one target, so
// the later one decides it.
TEST_F(Cutscenes, DinningInLevel3WithoutTheBottleLeadsBackToMarker0First) {
  playLevel(3);
  auto& shopper = *must("ShopMother")->Get<game::playercontroller>();
  show("Characters/Actor2_Father");
  shopper.ZoneEntered(*zone(kDining));
  shopper.pickupbuttonclicked();
  EXPECT_TRUE(log.contains("dadad"));
  EXPECT_TRUE(markerShown(0));
  EXPECT_TRUE(markerShown(8));
  EXPECT_EQ(arrowTarget(), marker(8)) << "the newspaper test runs after and turns the arrow last";
}

TEST_F(Cutscenes, ADoorOpensOnce) {
  playLevel(7);
  enter("House/door2");
  sounds();
  tap("Canvas/PlayButtons/doorbtn");
  // Gives the swing time to finish before the hinge's angle is read.
  frames(70);
  EXPECT_EQ(sounds(), std::vector<std::string>{"door open"});
  EXPECT_FALSE(active("Canvas/PlayButtons/doorbtn"));
  engine::Node* hinge = must("House/door2/Hinge");
  EXPECT_TRUE(hinge->Get<game::door>()->dooropen);
  EXPECT_NEAR(hinge->transform().localEulerAngles().y, 260, 1) << "the swing has played";
  // Leaving and entering again makes a fresh entry, which would offer the button if the door could
  // still be opened.
  leave("House/door2");
  enter("House/door2");
  EXPECT_FALSE(active("Canvas/PlayButtons/doorbtn"));
  // The button's operation without a door zone still plays its sound and opens nothing.
  pc().doorname = "";
  // Called directly, since the button is no longer offered and could not be tapped.
  pc().opendoor();
  EXPECT_EQ(sounds(), std::vector<std::string>{"door open"});
}

}  // namespace
}  // namespace world_test
