/*
 * Checks the dialogue bar inside a real headless level: which message a step shows, how letters
 * are typed out, and what each OK sets off. A test starts a level and taps the instruction OK,
 * which in levels 4 to 7 leads to the first message. From there, each OK moves the bar's step
 * number on, and that step decides whether controls, countdown, actors, portrait or cut-scene
 * change. Steps number the story, while the message texts have an index of their own, so the tests
 * go through the step table to compare texts. Pausing, cut-scenes and zone events go straight to
 * the level manager or the bar.
 */
#include "support/game_fixture.h"

#include "audio/SoundManager.h"
#include "engine/animation/animation.h"
#include "game/gamemanager.h"
#include "game/typingmanager.h"
#include "world/Arrow.h"

namespace {

using game::typingmanager;

constexpr const char* kBar = "Canvas/DialogueBar";
constexpr const char* kMessage = "Canvas/DialogueBar/Message";
constexpr const char* kOk = "Canvas/DialogueBar/OK";
constexpr const char* kInstructionOk = "Canvas/InstructionPanel/Card/ins_ok";

class Dialogue : public testing_support::GameFixture {
 protected:
  // Looked up in the engine on each call, so a scene loaded in between leaves no old pointer
  // behind.
  typingmanager* bar() { return eng.FindComponent<typingmanager>(); }
  game::gamemanager* gm() { return eng.FindComponent<game::gamemanager>(); }
  bool okEnabled() { return find(kOk)->Get<engine::Button>()->interactable; }
  int count(const std::vector<std::string>& played, const std::string& name) {
    return static_cast<int>(std::count(played.begin(), played.end(), name));
  }
  // Waits for the message to be typed out and presses OK.
  void finishAndOk() {
    // OK turns enabled only when the whole text is out. At 0.1 s a letter, 30 s leaves room for
    // about 300 letters. A failed wait leaves this helper without the tap, but the calling test
    // goes on.
    ASSERT_TRUE(runUntil([&] { return okEnabled(); }, 30)) << "the message never finished";
    tap(kOk);
  }
  // Takes a message index, not a step: step 10's text is message(9). An index out of range throws.
  std::string message(int index) { return bar()->messagestring.at(static_cast<size_t>(index)); }
  std::string portrait() { return find("Canvas/DialogueBar/Portrait")->Get<engine::Image>()->sprite; }
};

// The step table is the scene's: read from the dialogue bar of the main game.
TEST_F(Dialogue, StepToMessageTable) {
  startLevel(1);
  // The position in the array is the step and -1 means no message. The mapping is not a plain
  // shift by one: steps 4 and 6 share message 3, and step 15 goes back to message 5. A step far
  // outside the table, such as 157, gives -1 as well.
  const int expected[] = {-1, 0, 1, 2, 3, 4, 3, 6, 7, 8, 9, 10, 11, -1, 13, 5, 16, 17, 18, 19, 20, -1};
  for (int step = 0; step <= 21; ++step) EXPECT_EQ(bar()->MessageIndexOfStep(step), expected[step]) << step;
  EXPECT_EQ(bar()->MessageIndexOfStep(157), -1);
}

TEST_F(Dialogue, ThirtyLettersTakeThreeSecondsWithThirtyTicksAndOkOnlyAtTheEnd) {
  startLevel(6);
  // Level 6 opens at step 10, whose message index is 9, so this text must be replaced before the
  // instruction OK starts the typing.
  bar()->messagestring[9] = "Thirty letters, typed one by!!";
  ASSERT_EQ(message(9).size(), 30u);
  tap(kInstructionOk);
  // Empties the record, so that the click on the instruction OK is not among the sounds counted
  // below.
  sounds();
  EXPECT_TRUE(active(kBar));
  EXPECT_FALSE(active("Canvas/Controls"));
  EXPECT_FALSE(gm()->timeCheck);
  // At sixty frames a second a letter's 0.1 s wait is six frames. After 179 frames 29 waits are
  // over (29 x 6 = 174), and frame 180 ends the thirtieth, with the last tick and the OK.
  frames(179);
  EXPECT_EQ(text(kMessage), message(9)) << "every letter is on the bar before its wait ends";
  EXPECT_FALSE(okEnabled());
  EXPECT_EQ(count(sounds(), "typing"), 29);
  frames(1);
  EXPECT_TRUE(okEnabled());
  EXPECT_EQ(count(sounds(), "typing"), 1);
  // Typing holds the other sounds at half volume, so the end of the message must bring the output
  // back to full.
  EXPECT_FLOAT_EQ(game::SoundManager::instance->output()->volume, 1.0f);
  tap(kOk);
  EXPECT_EQ(text(kMessage), "");
  EXPECT_FALSE(active(kBar));
  EXPECT_TRUE(active("Canvas/Controls"));
  EXPECT_TRUE(gm()->timeCheck);
  EXPECT_EQ(bar()->value, 11);
}

TEST_F(Dialogue, PausingFreezesTheTypingAndOtherSoundsMeanwhilePlayAtHalfVolume) {
  startLevel(6);
  tap(kInstructionOk);
  // Half a second: one letter at once and five more after 0.1 to 0.5 s make six.
  frames(30);
  const std::string partial = text(kMessage);
  EXPECT_EQ(partial, message(9).substr(0, 6)) << "a letter at once, then one each 0.1 s";
  gm()->pausebtn();
  frames(120);
  EXPECT_EQ(text(kMessage), partial);
  gm()->resumebtn();
  // Drops the plays recorded so far. No frame runs before the next reading, so the pickup is the
  // only play left and its volume can be read alone.
  engine::HeadlessAudioRecorder()->takePlays();
  game::SoundManager::instance->playsoundcall("pickup");
  auto plays = engine::HeadlessAudioRecorder()->takePlays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
}

TEST_F(Dialogue, StepNineWakesTheChildWithAYawnAndTheBedCutScene) {
  startLevel(5);
  tap(kInstructionOk);
  // Level 5 opens at step 7. Its OK only moves to step 8; the next message waits until the bed
  // zone calls for it, which the test does by hand.
  finishAndOk();            // step 7 → 8
  bar()->messagecalling();  // the bed zone opens the bar at step 8
  finishAndOk();            // → 9: the child wakes
  EXPECT_EQ(bar()->value, 9);
  EXPECT_FALSE(active("Canvas/Controls"));
  EXPECT_FALSE(gm()->timeCheck);
  EXPECT_FALSE(gm()->marker(4)->shownSelf());
  EXPECT_TRUE(gm()->marker(3)->shownSelf());
  EXPECT_EQ(eng.FindComponent<game::Arrow>()->Target, gm()->marker(3));
  EXPECT_TRUE(gm()->actor(1)->Get<engine::Animation>()->IsPlaying("Waking"));
  EXPECT_NEAR(gm()->actor(1)->transform().position().y, 4.611f, 1e-4);
  EXPECT_FALSE(gm()->actor(1)->child(0)->shownSelf());
  EXPECT_TRUE(active("CutsceneCamera"));
  EXPECT_TRUE(find("CutsceneCamera")->Get<engine::Animation>()->IsPlaying("bedkid"));
  auto played = sounds();
  EXPECT_EQ(count(played, "yawn"), 1);
  // Long enough for the cut-scene to close, which is what opens the bar for step 9.
  seconds(4);
  EXPECT_FALSE(active("CutsceneCamera"));
  EXPECT_TRUE(active(kBar)) << "after the cut-scene the bar types step 9's message";
  finishAndOk();
  EXPECT_EQ(bar()->value, 10);
  EXPECT_TRUE(gm()->actor(5)->shownSelf()) << "step 10 shows actor 5";
}

// Level 7 opens at step 11 with a cut-scene already running. Each OK moves one step: 12 changes
// the speaker and keeps controls and countdown off, 13 gives them back and ends the camera, and 14
// closes the bar.
TEST_F(Dialogue, TheDoorExchangeRunsElevenToFourteen) {
  startLevel(7);
  tap(kInstructionOk);
  EXPECT_TRUE(active("CutsceneCamera"));
  EXPECT_TRUE(find("CutsceneCamera")->Get<engine::Animation>()->IsPlaying("Ondoor"));
  EXPECT_EQ(gm()->actor(4)->Get<engine::Animator>()->GetInteger("state"), 2);
  EXPECT_EQ(portrait(), "mother") << "the chore is told by the narrator";
  finishAndOk();  // → 12: the talking scene
  EXPECT_EQ(bar()->value, 12);
  EXPECT_EQ(portrait(), "harry") << message(11);
  EXPECT_FALSE(active("Canvas/Controls"));
  EXPECT_FALSE(gm()->timeCheck);
  EXPECT_TRUE(active(kBar));
  EXPECT_EQ(gm()->actor(4)->Get<engine::Animator>()->GetInteger("state"), 1);
  EXPECT_TRUE(gm()->actor(3)->Get<engine::Animation>()->IsPlaying("Talking"));
  EXPECT_TRUE(active("CutsceneCamera")) << "the camera stays through the talk";
  finishAndOk();  // → 13
  EXPECT_EQ(bar()->value, 13);
  EXPECT_EQ(portrait(), "mum") << message(12);
  EXPECT_TRUE(active("Canvas/Controls"));
  EXPECT_TRUE(gm()->timeCheck);
  EXPECT_FALSE(active("CutsceneCamera"));
  EXPECT_FALSE(gm()->actor(4)->shownSelf());
  EXPECT_TRUE(gm()->actor(3)->shownSelf());
  finishAndOk();  // → 14: over
  EXPECT_EQ(bar()->value, 14);
  EXPECT_FALSE(active(kBar));
}

TEST_F(Dialogue, LevelFourJumpsToStepFifteenAfterTheFirstCutScene) {
  startLevel(4);
  tap(kInstructionOk);
  finishAndOk();
  // Called directly in place of the event in the level that would start the cut-scene. Its close
  // sets the step to 15, whose entry in the step table is message 5.
  gm()->camanimationcalled(1);
  seconds(4);
  EXPECT_EQ(bar()->value, 15);
  ASSERT_TRUE(runUntil([&] { return okEnabled(); }, 30));
  EXPECT_EQ(text(kMessage), message(5));
}

TEST_F(Dialogue, LevelTenNeverOpensTheBar) {
  startLevel(10);
  tap(kInstructionOk);
  seconds(5);
  EXPECT_FALSE(active(kBar));
  // The step stays at 1, since no message was opened and no OK moved it on.
  EXPECT_EQ(bar()->value, 1);
  EXPECT_TRUE(gm()->timeCheck);
}

TEST_F(Dialogue, AStepWithoutAMessageStillLetsThePlayerGoOn) {
  startLevel(6);
  // Step 13 has -1 in the step table. Without an OK here the bar would stay open with the
  // countdown stopped, and the level could not go on.
  bar()->value = 13;
  bar()->messagecalling();
  EXPECT_TRUE(active(kBar));
  EXPECT_TRUE(okEnabled()) << "a bar with nothing to read offers its OK at once";
  tap(kOk);
  EXPECT_TRUE(gm()->timeCheck);
}

}  // namespace
