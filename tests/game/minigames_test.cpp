// The ATM pad, the shop counter, the online store and the homework puzzle, played through the
// real main game scene with taps and finger drags as a player would.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/ui/pointer_router.h"
#include "game/draging.h"
#include "game/gamemanager.h"
#include "game/productsname.h"
#include "platform/fader/fader.h"
#include "support/game_fixture.h"

namespace game_test {
namespace {

using Sounds = std::vector<std::string>;

// Both paths end in a slash so that child names can be appended directly.
const std::string kAtm = "Canvas/ATMPanel/Machine/";
const std::string kTill = "Canvas/CalculatorPanel/Till/";

class MiniGames : public testing_support::GameFixture {
 protected:
  // Looked up on each call rather than stored, so it is found in whichever scene is loaded at that
  // moment.
  game::gamemanager* gm() { return eng.FindComponent<game::gamemanager>(); }
  // Taps one key per character, so an empty string taps nothing; that is how an empty entry is
  // tried.
  void type(const std::string& keypad, const std::string& digits) {
    for (char d : digits) tap(keypad + "Key" + std::string(1, d));
  }
  // The scene "complete" arrives 2 s after the completion plus the fade (under a second).
  void expectCompleteTwoSecondsLater() {
    // One frame short of 2 s at 60 frames a second: the scene must not have changed yet. The 1.5 s
    // that follow leave room for the last frame and the fade.
    frames(119);
    EXPECT_EQ(sceneName(), "main game");
    EXPECT_TRUE(runUntil([&] { return sceneName() == "complete"; }, 1.5));
  }
};

// --- ATM pad --------------------------------------------------------------------------------

class AtmPad : public MiniGames {
 protected:
  void SetUp() override {
    startLevel(1);
    tap("Canvas/InstructionPanel/Card/ins_ok");
    must("Canvas/DialogueBar")->SetShown(false);  // read and closed
    gm()->atmpanel->SetShown(true);               // as the action button at the ATM does
    // The code is read off the panel, as a player would, so the tests don't depend on a fixed PIN.
    code = text(kAtm + "Code");
    // sounds() returns what was played since the last call, so a bare call like this one throws
    // away the noise of the preparation.
    sounds();
  }
  std::string code;
};

TEST_F(AtmPad, WrongTooLongAndEmptyEntriesAreRejectedAndTheSameCodeStays) {
  // Fatal on failure, because the next line reads the first character.
  ASSERT_EQ(code.size(), 4u);
  // Changes the first digit alone and keeps the length at four: 4711 gives 5711, and a leading 9
  // wraps to 0, so 9123 gives 0123.
  const std::string wrong = code[0] == '9' ? "0" + code.substr(1) : std::to_string(code[0] - '0' + 1) + code.substr(1);
  // The second entry begins with the right code, which catches a check that compares just the
  // first four digits.
  for (const std::string& entry : {wrong, code + "1", std::string()}) {
    SCOPED_TRACE("entry \"" + entry + "\"");
    tap(kAtm + "AtmKeypad/Clear");
    type(kAtm + "AtmKeypad/", entry);
    EXPECT_EQ(text(kAtm + "Entry"), entry);
    // Drops the clicks of the typed digits so that the next check sees the sound of OK alone.
    sounds();
    tap(kAtm + "AtmKeypad/OK");
    EXPECT_EQ(sounds(), (Sounds{"wrong"}));
    EXPECT_EQ(text(kAtm + "Entry"), "");
    EXPECT_TRUE(active("Canvas/ATMPanel"));
    EXPECT_EQ(text(kAtm + "Code"), code);
  }
}

TEST_F(AtmPad, EveryDigitReachesBothEntriesAndTheRightCodeEmptiesBoth) {
  type(kAtm + "AtmKeypad/", "0123456789");
  EXPECT_EQ(text(kAtm + "Entry"), "0123456789");
  // The ATM keys write to the till's entry as well, so clearing and accepting have to empty both,
  // or the digits would turn up at the till.
  EXPECT_EQ(text(kTill + "Entry"), "0123456789");
  EXPECT_EQ(sounds(), std::vector<std::string>(10, "click"));
  tap(kAtm + "AtmKeypad/Clear");
  EXPECT_EQ(text(kAtm + "Entry"), "");
  EXPECT_EQ(text(kTill + "Entry"), "");
  EXPECT_TRUE(sounds().empty()) << "clear makes no sound";

  type(kAtm + "AtmKeypad/", code);
  sounds();
  tap(kAtm + "AtmKeypad/OK");
  EXPECT_EQ(sounds(), (Sounds{"click"}));
  EXPECT_EQ(text(kAtm + "Entry"), "");
  EXPECT_EQ(text(kTill + "Entry"), "");
  EXPECT_FALSE(active("Canvas/ATMPanel"));
  EXPECT_TRUE(active("CutsceneCamera"));
  // 4.9 s and then 0.2 s more bracket the 5 s delay: still closed at 4.9, open at 5.1.
  seconds(4.9);
  EXPECT_FALSE(active("Canvas/DialogueBar"));
  seconds(0.2);
  EXPECT_TRUE(active("Canvas/DialogueBar")) << "the dialogue opens 5 s after the right code";
}

// --- a refused entry shakes -----------------------------------------------------------------

// A wrong PIN or price: the entry empties and shakes sideways for about 0.3 s of real time, the
// same with the game's clock slowed or stopped, and comes back exactly where it was; a right one
// leaves it still. The label's place is read frame by frame, as a player would see it move.
TEST_F(MiniGames, AWrongPinOrPriceShakesTheEntryAndARightOneDoesNot) {
  // One attempt at a pad. The wrong entries are fixed, while the right answer is looked up on
  // screen when the case runs.
  struct Case {
    const char* what;
    int level;
    std::string pad;  // the panel's path, ending in "/"
    const char* keypad;
    bool atm;
    const char* typed;  // "" types the right answer
    float timeScale;
    bool shakes;
  };
  const Case cases[] = {
      {"wrong PIN", 1, kAtm, "AtmKeypad/", true, "1", 1.0f, true},
      {"wrong PIN, the clock stopped", 1, kAtm, "AtmKeypad/", true, "1", 0.0f, true},
      {"right PIN", 1, kAtm, "AtmKeypad/", true, "", 1.0f, false},
      {"wrong price", 1, kTill, "TillKeypad/", false, "045", 1.0f, true},
      {"wrong price, the clock slowed", 1, kTill, "TillKeypad/", false, "045", 0.25f, true},
      {"right price", 1, kTill, "TillKeypad/", false, "", 1.0f, false},
  };
  // Each case starts the level afresh, so neither a used-up product line nor a running shake
  // carries over to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startLevel(c.level);
    tap("Canvas/InstructionPanel/Card/ins_ok");
    must("Canvas/DialogueBar")->SetShown(false);
    (c.atm ? gm()->atmpanel : gm()->productcalculatorpanel)->SetShown(true);
    frames(1);
    auto* entry = must(c.pad + "Entry")->Get<engine::LayoutRect>();
    ASSERT_NE(entry, nullptr);
    // The resting place is taken before anything is typed; all later offsets are measured from it.
    const glm::vec2 home = entry->anchoredPosition;
    const std::string right = c.atm ? text(kAtm + "Code") : text(kTill + "ProductLines/Line0/Price");
    type(c.pad + c.keypad, *c.typed ? c.typed : right);
    // Set after typing and before OK, so the changed clock is in force when the shake begins. At
    // scale 0 a shake timed by game time would never move or end.
    engine::Time::setTimeScale(c.timeScale);
    tap(c.pad + c.keypad + "OK");
    EXPECT_EQ(text(c.pad + "Entry"), "");
    float widest = 0, still = 0;
    int turns = 0;
    // Holds the last offset that wasn't zero, so a frame exactly at home doesn't hide a change of
    // side. Offsets 10, 0, -8 count as one turn, since -8 is multiplied by the 10 kept from
    // before.
    float last = 0;
    for (int f = 0; f < 60; ++f) {
      frames(1);
      const glm::vec2 at = entry->anchoredPosition;
      EXPECT_FLOAT_EQ(at.y, home.y) << "frame " << f << ": sideways only";
      const float off = at.x - home.x;
      // Frames 0 to 16 cover about 0.28 s and are judged as the shake; from frame 17 on, 0.3 s
      // after OK, the entry has to be at rest.
      if (f < 17) {
        widest = std::max(widest, std::abs(off));
        if (off * last < 0) ++turns;
        if (off != 0) last = off;
      } else {
        still = std::max(still, std::abs(off));
      }
    }
    // Restored before the checks, so the next case doesn't start with a slowed or stopped clock.
    engine::Time::setTimeScale(1);
    if (c.shakes) {
      EXPECT_GE(widest, 15.0f) << "a swing a player sees";
      EXPECT_LE(widest, 40.0f) << "a shake, not a jump across the pad";
      EXPECT_GE(turns, 3) << "to and fro, not one slide";
    } else {
      EXPECT_EQ(widest, 0.0f);
    }
    EXPECT_EQ(still, 0.0f) << "back home, and still, after 0.3 s";
  }

  // The panel closed mid-shake: the entry is at home when it opens again.
  startLevel(1);
  tap("Canvas/InstructionPanel/Card/ins_ok");
  must("Canvas/DialogueBar")->SetShown(false);
  gm()->atmpanel->SetShown(true);
  frames(1);
  auto* entry = must(kAtm + "Entry")->Get<engine::LayoutRect>();
  const float home = entry->anchoredPosition.x;
  type(kAtm + "AtmKeypad/", "1");
  tap(kAtm + "AtmKeypad/OK");
  frames(4);
  // Proves that the panel is closed in mid-shake; with the entry already at home, the last check
  // would pass without testing anything.
  ASSERT_NE(entry->anchoredPosition.x, home) << "shaking";
  // No frame runs between hiding, showing and the comparison, so the entry must be put back by the
  // hiding or showing itself, not by a later update.
  gm()->atmpanel->SetShown(false);
  gm()->atmpanel->SetShown(true);
  EXPECT_EQ(entry->anchoredPosition.x, home);
}

// --- shop counter ---------------------------------------------------------------------------

TEST_F(MiniGames, CounterInLevelOneTakesFourPricesLineByLineThenCompletes) {
  startLevel(1);
  gm()->productcalculatorpanel->SetShown(true);
  // The order matters: price k belongs to line k, and a line becomes active after the one before
  // it is paid.
  const std::vector<std::string> prices{"44", "32", "12", "54"};
  for (size_t k = 0; k < prices.size(); ++k) {
    const std::string line = kTill + "ProductLines/Line" + std::to_string(k);
    EXPECT_TRUE(active(line)) << "line " << k;
    EXPECT_EQ(text(line + "/Price"), prices[k]);
    type(kTill + "TillKeypad/", prices[k]);
    tap(kTill + "TillKeypad/OK");
    EXPECT_EQ(text(kTill + "Entry"), "");
    // The first three lines are hidden once paid. After the fourth, the whole panel closes, which
    // is checked below the loop.
    if (k < 3) {
      EXPECT_FALSE(active(line));
    }
  }
  EXPECT_FALSE(active("Canvas/CalculatorPanel"));
  EXPECT_TRUE(log.contains("levelcomplete"));
  expectCompleteTwoSecondsLater();
}

TEST_F(MiniGames, CounterRejectsAnotherLinesPriceAndALeadingZero) {
  startLevel(3);
  gm()->productcalculatorpanel->SetShown(true);
  EXPECT_EQ(text(kTill + "ProductLines/Line0/Price"), "32");
  // 44 is the first price in level 1, "032" equals 32 as a number but not as typed text, and "3"
  // is just the beginning of the right price. Each refusal empties the entry, so no Clear is
  // needed in between.
  for (const std::string entry : {"44", "032", "3"}) {
    SCOPED_TRACE(entry);
    type(kTill + "TillKeypad/", entry);
    sounds();
    tap(kTill + "TillKeypad/OK");
    EXPECT_EQ(sounds(), (Sounds{"wrong"}));
    EXPECT_EQ(text(kTill + "Entry"), "");
    EXPECT_TRUE(active(kTill + "ProductLines/Line0"));
  }
  type(kTill + "TillKeypad/", "32");
  tap(kTill + "TillKeypad/OK");
  EXPECT_TRUE(active(kTill + "ProductLines/Line1"));
  EXPECT_EQ(text(kTill + "ProductLines/Line1/Price"), "12");
}

// --- online store ---------------------------------------------------------------------------

class Store : public MiniGames {
 protected:
  // Leaves the store open with the level's clock running, the state in which the tests buy. A
  // failed ASSERT here makes the test body be skipped.
  void SetUp() override {
    startLevel(8);
    tap("Canvas/InstructionPanel/Card/ins_ok");
    ASSERT_TRUE(active("Canvas/ShoppingPanel"));
    // The dialogue bar opens over the store; read it and press its OK, which starts the clock.
    ASSERT_TRUE(runUntil([&] { return must("Canvas/DialogueBar/OK")->Get<engine::Button>()->interactable; }, 20));
    tap("Canvas/DialogueBar/OK");
    ASSERT_TRUE(gm()->timeCheck);
    sounds();
  }
  // Finds a tile by its picture, the same key that links a tile to an item on the shopping list.
  // With no match it records a failure and returns null.
  engine::Node* tileSelling(const std::string& picture) {
    for (engine::Node* t : must("Canvas/ShoppingPanel/Tiles")->children())
      if (t->Get<engine::Image>()->sprite == picture) return t;
    ADD_FAILURE() << "no tile sells " << picture;
    return nullptr;
  }
  std::vector<engine::Node*> listItems() { return must("Canvas/ShoppingPanel/ShoppingList")->children(); }
  // A finger on the tile's rectangle.
  void press(engine::Node* tile) {
    // Goes through the pointer router instead of calling the button, so a press on a disabled tile
    // is tried as a real tap would be.
    eng.system<engine::PointerRouter>().click(tile->Get<engine::LayoutRect>()->screenRect().center());
  }
};

TEST_F(Store, UnlistedTilesAndABoughtTileAreIgnored) {
  std::vector<std::string> listed;
  for (engine::Node* item : listItems()) listed.push_back(item->Get<engine::Image>()->sprite);
  int unlisted = 0;
  for (engine::Node* tile : must("Canvas/ShoppingPanel/Tiles")->children()) {
    if (std::find(listed.begin(), listed.end(), tile->Get<engine::Image>()->sprite) != listed.end()) continue;
    ++unlisted;
    // Pressed twice, to show that a refused first press doesn't change how the second one is
    // treated.
    press(tile);
    press(tile);
    EXPECT_TRUE(tile->Get<engine::Button>()->interactable);
  }
  // Guards against an empty check: if every tile were on the list, the loop above would have
  // tested nothing.
  EXPECT_GT(unlisted, 0);
  EXPECT_EQ(gm()->coins, 500);
  EXPECT_EQ(gm()->requriedproducts, 6);
  EXPECT_TRUE(sounds().empty());

  engine::Node* first = tileSelling(listed[0]);
  press(first);
  EXPECT_EQ(sounds(), (Sounds{"pickup"}));
  const int afterOne = gm()->coins;
  EXPECT_EQ(afterOne, 500 - first->Get<game::productsname>()->price);
  EXPECT_TRUE(listItems()[0]->child(0)->shownSelf()) << "its tick shows";
  EXPECT_FALSE(first->Get<engine::Button>()->interactable);
  // The bought tile is pressed again: coins stay, the count stays at 5 and no sound plays, so
  // nothing is paid or counted twice.
  press(first);
  EXPECT_EQ(gm()->coins, afterOne);
  EXPECT_EQ(gm()->requriedproducts, 5);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(Store, EveryListedProductBoughtEndsTheLevelAndCoinsMayGoBelowZero) {
  // Set by hand so that the balance runs out on the way; buying must go on regardless, and the
  // label must show the negative number.
  gm()->coins = 100;  // less than the list costs
  int expected = 100;
  int left = 6;
  for (engine::Node* item : listItems()) {
    engine::Node* tile = tileSelling(item->Get<engine::Image>()->sprite);
    // The expected balance comes from the tile's own price, so the test holds whichever products
    // are listed.
    expected -= tile->Get<game::productsname>()->price;
    press(tile);
    EXPECT_EQ(gm()->requriedproducts, --left);
    EXPECT_EQ(text("Canvas/ShoppingPanel/Coins"), std::to_string(expected));
  }
  EXPECT_LT(gm()->coins, 0);
  expectCompleteTwoSecondsLater();
}

// --- homework puzzle ------------------------------------------------------------------------

class Puzzle : public MiniGames {
 protected:
  static constexpr int kFinger = 3;
  const std::string board = "HomeworkBoard2";
  void SetUp() override {
    startLevel(10);
    // As the homework action leaves the screen: the board up, the follow camera's rig hidden.
    gm()->puzzlegame[1]->SetShown(true);
    // With the follow camera's rig hidden, the puzzle's camera becomes the main one. onScreen
    // projects through the main camera, so the drags would miss the pieces without this.
    gm()->TPS[0]->SetShown(false);
    gm()->instructionpanel->SetShown(false);
    ASSERT_NE(engine::Camera::main(), nullptr);
    ASSERT_EQ(engine::Camera::main()->node().name, "PuzzleCamera");
    ASSERT_TRUE(engine::Camera::main()->orthographic);
    frames(1);
    sounds();
  }
  engine::Node* piece(int k) { return must(board + "/Pieces/Part" + std::to_string(k)); }
  engine::Node* slot(int k) { return must(board + "/Slots/Part" + std::to_string(k)); }
  glm::vec2 onScreen(engine::Node* o) {
    return glm::vec2(engine::Camera::main()->WorldToScreen(o->transform().position()));
  }
  // The slot's backing and every cell of its painted picture.
  bool slotShows(int k) {
    bool all = slot(k)->Get<engine::MeshRenderer>()->enabled();
    engine::Node* picture = slot(k)->FindChild("Picture");
    // A missing or empty picture counts as not shown; otherwise the loop below would have no cell
    // to refuse and could report success.
    if (!picture || picture->children().empty()) return false;
    for (engine::Node* cell : picture->children()) all = all && cell->Get<engine::MeshRenderer>()->enabled();
    return all;
  }
  // Press, slide over ten frames, hold one more frame, release: through the input queue.
  void drag(glm::vec2 from, glm::vec2 to, bool release = true) {
    auto& input = eng.system<engine::InputSystem>();
    input.queuePointer(kFinger, engine::PointerPhase::Down, from);
    frames(1);
    for (int i = 1; i <= 10; ++i) {
      // Step i goes to i tenths of the way, so the tenth lands exactly on the target. Small steps
      // let the piece travel there instead of jumping.
      input.queuePointer(kFinger, engine::PointerPhase::Move, from + (to - from) * (i / 10.0f));
      frames(1);
    }
    frames(1);
    // Without release the finger stays down, so a test can look at the piece in mid-drag.
    if (release) {
      input.queuePointer(kFinger, engine::PointerPhase::Up, to);
      frames(1);
    }
  }
};

TEST_F(Puzzle, APieceFollowsTheFingerAndReturnsToWhereItWasPressed) {
  engine::Node* p = piece(5);
  const glm::vec3 laid = p->transform().position() + glm::vec3(0.3f, -0.2f, 0);
  p->transform().setPosition(laid);                        // it lies elsewhere than the scene put it
  const glm::vec2 grip = onScreen(p) + glm::vec2(20, 10);  // off centre: the grip is kept
  drag(grip, grip + glm::vec2(-150, 90), false);
  // The finger holds a point 20 across and 10 up or down from the piece's centre, so the centre
  // should be at the finger's place less that offset. What remains is the error, in pixels.
  const glm::vec2 moved = onScreen(p) - (grip + glm::vec2(-150, 90) - glm::vec2(20, 10));
  EXPECT_LT(glm::length(moved), 0.5f) << "the piece keeps the offset it had to the finger";
  eng.system<engine::InputSystem>().queuePointer(kFinger, engine::PointerPhase::Up, grip);
  frames(1);
  EXPECT_EQ(p->transform().position(), laid);
  EXPECT_TRUE(p->shownSelf());
  EXPECT_EQ(gm()->puzzlevalue, 0);
}

TEST_F(Puzzle, APieceOverAnotherPiecesSlotIsNotPlaced) {
  // Slot 1 is checked as well as slot 2: a wrong drop must fill neither the slot under the piece
  // nor the piece's own.
  drag(onScreen(piece(1)), onScreen(slot(2)));
  EXPECT_TRUE(piece(1)->shownSelf());
  EXPECT_FALSE(slotShows(2));
  EXPECT_FALSE(slotShows(1));
  EXPECT_EQ(gm()->puzzlevalue, 0);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(Puzzle, TheNinthPieceCongratulatesWithoutAnOkButtonAndCompletesTheLevel) {
  for (int k = 1; k <= 8; ++k) {
    drag(onScreen(piece(k)), onScreen(slot(k)));
    // A placed piece disappears and the slot's painted picture takes its place, so both are
    // checked.
    EXPECT_FALSE(piece(k)->shownSelf()) << k;
    EXPECT_TRUE(slotShows(k)) << k;
  }
  EXPECT_EQ(gm()->puzzlevalue, 8);
  EXPECT_EQ(sounds(), std::vector<std::string>(8, "pickup"));
  // Longer than the 2 s delay and the fade together, so a completion started too early would have
  // changed the scene by now.
  seconds(3);
  EXPECT_EQ(sceneName(), "main game") << "eight pieces leave the level running";
  EXPECT_FALSE(active("Canvas/InstructionPanel"));

  // The finger isn't lifted: placing the piece and ending the puzzle must happen on contact, not
  // on release.
  drag(onScreen(piece(9)), onScreen(slot(9)), false);
  EXPECT_EQ(sounds(), (Sounds{"pickup", "kids"}));
  EXPECT_TRUE(active("Canvas/InstructionPanel"));
  EXPECT_EQ(text("Canvas/InstructionPanel/Card/ins_heading"), "WELLDONE");
  EXPECT_EQ(text("Canvas/InstructionPanel/Card/ins_message"), "You have done your homework");
  EXPECT_FALSE(active("Canvas/InstructionPanel/Card/ins_ok"));
  EXPECT_TRUE(active("HomeworkBoard2/Finished"));
  EXPECT_TRUE(find("HomeworkBoard1/Finished")->shownSelf());
  EXPECT_FALSE(piece(9)->shownSelf());
  // The completion started on the frame of the ninth contact, one frame before this.
  frames(118);
  // The held frame at the end of the drag plus these 118 make 119, the same one-frame margin as in
  // expectCompleteTwoSecondsLater.
  EXPECT_EQ(sceneName(), "main game");
  EXPECT_TRUE(runUntil([&] { return sceneName() == "complete"; }, 1.5));
}

}  // namespace
}  // namespace game_test
