/*
 * Checks the level manager's countdown and the ways a level ends: running out, completing, or
 * leaving from the pause card. Most tests save a time limit, start level 9 and tap the instruction
 * OK, because that level begins counting without a dialogue. Frames are then stepped by hand at
 * sixty a second, so waits and fades can be checked to the frame. An ending goes through the
 * fader, which changes the scene only once the screen is covered, so the tests watch the scene's
 * name rather than expect it at once.
 */
#include "support/game_fixture.h"

#include <cmath>
#include <functional>

#include "game/gamemanager.h"
#include "game/typingmanager.h"
#include "platform/fader/fader.h"

namespace {

using game::gamemanager;

// Seconds are cut off, not rounded: 179.4 is two minutes and 59 seconds, and 59.9 stays 00:59
// instead of jumping to 01:00. Anything below zero shows as 00:00, which the last countdown frame
// relies on.
TEST(CountdownText, WholeMinutesAndSecondsTwoDigitsEach) {
  const std::pair<float, const char*> cases[] = {
      {179.4f, "02:59"}, {60.0f, "01:00"}, {59.6f, "00:59"},  {59.9f, "00:59"}, {0.4f, "00:00"},
      {0.0f, "00:00"},   {-3.0f, "00:00"}, {600.0f, "10:00"}, {61.0f, "01:01"},
  };
  for (auto [seconds, text] : cases) EXPECT_EQ(gamemanager::FormatTime(seconds), text) << seconds;
}

class LevelManager : public testing_support::GameFixture {
 protected:
  gamemanager* gm() { return eng.FindComponent<gamemanager>(); }
  // Levels 9 and 10 start the countdown at the instruction OK, without a dialogue.
  void startCountdownLevel(float limit) {
    placePersistentServices();  // seeds the first-run limits, which this test then changes
    // Has to come after the seeding and before the level starts, since the level takes its limit
    // from the saved key at its start.
    platform::SavedKeys::SetFloat("time9", limit);
    startLevel(9);
    tap("Canvas/InstructionPanel/Card/ins_ok");
  }
  // Frames until the scene changes to `scene`; the number of frames it took, or -1.
  int framesUntilScene(const std::string& scene, int limit) {
    // The name is looked at before each frame, so 0 means the scene was already there. Callers
    // expect more than 0 to show that the change took time.
    for (int i = 0; i <= limit; ++i) {
      if (sceneName() == scene) return i;
      frames(1);
    }
    return -1;
  }
};


TEST_F(LevelManager, StartsStoppedWithTheSavedLimitAndRunsAfterTheInstructionOk) {
  startLevel(9);
  EXPECT_FALSE(gm()->timeCheck);
  EXPECT_FLOAT_EQ(gm()->timer, 180);
  // Two seconds under the instruction panel must cost nothing: the countdown waits for the OK.
  seconds(2);
  EXPECT_FLOAT_EQ(gm()->timer, 180);
  tap("Canvas/InstructionPanel/Card/ins_ok");
  EXPECT_FALSE(active("Canvas/InstructionPanel"));
  EXPECT_FALSE(active("Canvas/DialogueBar")) << "level 9 has no opening dialogue";
  EXPECT_EQ(sounds(), std::vector<std::string>{"click_2"});
  seconds(1);
  EXPECT_EQ(text("Canvas/HUD/Timer"), "02:59");
  EXPECT_NEAR(gm()->timer, 179, 0.02);
}

// A time limit the store could not read (it skips a damaged row), of another type, or not a
// usable number would end the level at once on every try: it is set back to the first-run limit.
TEST_F(LevelManager, ADamagedTimeLimitIsRepairedWithAnErrorLine) {
  // Four kinds of damage: a text, a float that is not a number, a negative limit, and the right
  // number 140 stored as an integer. The last shows that the type counts too, not only the value.
  const std::function<void()> damages[] = {
      [] { platform::SavedKeys::SetString("time2", "abc"); },
      [] { platform::SavedKeys::SetFloat("time2", std::nanf("")); },
      [] { platform::SavedKeys::SetFloat("time2", -5.0f); },
      [] { platform::SavedKeys::SetInt("time2", 140); },
  };
  placePersistentServices();
  for (const auto& damage : damages) {
    damage();
    // Each round must find exactly one error line of its own, so the lines of the round before are
    // dropped.
    log.clear();
    startLevel(2);
    EXPECT_FLOAT_EQ(gm()->timer, 140);
    EXPECT_FLOAT_EQ(platform::SavedKeys::GetFloat("time2"), 140);
    int errors = 0;
    for (const auto& l : log.lines())
      errors += l.level == engine::LogLevel::Error && l.text.find("time2") != std::string::npos;
    // One line per damaged start: none would hide the repair, and more would mean it was reported
    // again after the limit was already put back.
    EXPECT_EQ(errors, 1);
  }
}

TEST_F(LevelManager, PauseFreezesTheCountdownAndResumeGoesOnFromTheSameValue) {
  startCountdownLevel(180);
  seconds(10);
  tap("Canvas/HUD/PauseButton");
  EXPECT_TRUE(active("Canvas/PausePanel"));
  EXPECT_EQ(engine::Time::timeScale(), 0);
  const float frozen = gm()->timer;
  const std::string shown = text("Canvas/HUD/Timer");
  seconds(30);
  EXPECT_EQ(gm()->timer, frozen);
  EXPECT_EQ(text("Canvas/HUD/Timer"), shown);
  tap("Canvas/PausePanel/Card/Resume");
  EXPECT_FALSE(active("Canvas/PausePanel"));
  seconds(1);
  EXPECT_NEAR(gm()->timer, frozen - 1, 0.02);
  // One click each for the instruction OK, the pause button and Resume.
  EXPECT_EQ(sounds(), (std::vector<std::string>{"click_2", "click_2", "click_2"}));
}

TEST_F(LevelManager, RunningOutShowsZeroAndFadesToFailedOnce) {
  // Less than one frame: 0.01 s minus 1/60 s is about -0.007, so the first frame already takes the
  // timer below zero.
  startCountdownLevel(0.01f);
  frames(1);  // 0.01 s to below zero
  EXPECT_EQ(text("Canvas/HUD/Timer"), "00:00");
  EXPECT_FALSE(platform::Fader::Fading());
  frames(1);  // the next countdown frame starts the failure
  EXPECT_TRUE(platform::Fader::Fading());
  EXPECT_EQ(platform::Fader::Current()->scene(), "failed");
  EXPECT_FALSE(gm()->timeCheck);
  EXPECT_GT(framesUntilScene("failed", 120), 0);
  // A second request while the fade runs would leave this line in the log, so its absence shows
  // that the failure started only once.
  EXPECT_FALSE(log.contains("Fade to failed ignored: a fade is already running."));
}

TEST_F(LevelManager, TheCountdownWarnsInItsLastTenSecondsAndBeatsOnlyWhileRunning) {
  startCountdownLevel(11);
  const auto* plate = find("Canvas/HUD/TimerBack")->Get<engine::Image>();
  const auto* label = find("Canvas/HUD/Timer")->Get<engine::Text>();
  const glm::vec4 calmPlate = plate->color;
  const int calmSize = label->fontSize;
  // 11 s minus 0.5 s leaves 10.5 s, still calm; the next 0.6 s leaves 9.9 s, inside the warning.
  seconds(0.5);
  EXPECT_EQ(plate->color, calmPlate) << "eleven seconds left: calm";
  seconds(0.6);
  EXPECT_NE(plate->color, calmPlate) << "ten seconds left: the plate turns red";
  EXPECT_GT(plate->color.r, 0.8f);
  int largest = 0;
  // Sixty frames cover one whole second, so the peak of a beat falls among them wherever in the
  // second the loop starts.
  for (int i = 0; i < 60; ++i) {
    frames(1);
    largest = std::max(largest, label->fontSize);
  }
  EXPECT_GT(largest, calmSize) << "the figures swell once a second";
  tap("Canvas/HUD/PauseButton");
  const int paused = label->fontSize;
  frames(30);
  EXPECT_EQ(label->fontSize, paused) << "paused: no beat";
}

TEST_F(LevelManager, ReplayAndHomeFromThePausePanelRestoreTheTimeScaleSoTheFadeFinishes) {
  for (const auto& [button, scene] : {std::pair{"Replay", "loading"}, std::pair{"Home", "menu"}}) {
    startCountdownLevel(180);
    tap("Canvas/HUD/PauseButton");
    tap(std::string("Canvas/PausePanel/Card/") + button);
    // The pause set the time scale to 0, and a fade begun at 0 would not finish, so the button
    // must restore it first.
    EXPECT_EQ(engine::Time::timeScale(), 1) << button;
    EXPECT_GT(framesUntilScene(scene, 120), 0) << button;
    // Also clears the way for the next round, since a fade asked for while another runs is
    // ignored.
    EXPECT_TRUE(runUntil([] { return !platform::Fader::Fading(); }, 5)) << "the fade uncovers the new scene and ends";
  }
}

// The level manager counts the cut-scenes closed in `a`. The first close goes on with the
// dialogue, the second ends the level.
TEST_F(LevelManager, TheSecondCutSceneCloseCompletesTheLevelInsteadOfOpeningADialogue) {
  startLevel(6);
  tap("Canvas/InstructionPanel/Card/ins_ok");
  frames(1);
  gm()->camanimationcalled(1);
  EXPECT_TRUE(active("CutsceneCamera"));
  seconds(4);
  EXPECT_FALSE(active("CutsceneCamera"));
  EXPECT_EQ(gm()->a, 1);
  EXPECT_TRUE(active("Canvas/DialogueBar")) << "the first close opens the next message";
  gm()->camanimationcalled(2);
  seconds(4);
  EXPECT_EQ(gm()->a, 2);
  EXPECT_FALSE(active("Canvas/Controls"));
  // At most 120 frames of waiting after the completion and fewer than 60 of fading, so 200 is
  // enough.
  EXPECT_GT(framesUntilScene("complete", 200), 0);
}

TEST_F(LevelManager, CompletionSavesTheTimeLeftAndLoadsCompleteTwoSecondsLaterPlusTheFade) {
  startCountdownLevel(180);
  seconds(10);
  // Ends the level directly, without playing it through. The countdown must stop in this same
  // call, so that the saved time and the timer read next agree.
  gm()->completed();
  const float left = gm()->timer;
  EXPECT_NEAR(platform::SavedKeys::GetFloat("leveltime"), left, 1e-6);
  EXPECT_NEAR(left, 170, 0.05);
  EXPECT_FALSE(gm()->timeCheck);
  EXPECT_FALSE(active("Canvas/Controls"));
  // The two-second wait is 120 frames: after 119 no fade may be running, and one more starts it.
  frames(119);
  EXPECT_FALSE(platform::Fader::Fading()) << "the fade starts 2 s after the completion";
  frames(1);
  EXPECT_TRUE(platform::Fader::Fading());
  const int fade = framesUntilScene("complete", 120);
  EXPECT_GT(fade, 30);  // rate 3 closes 5 % a frame: about three quarters of a second
  EXPECT_LT(fade, 60);
}

TEST_F(LevelManager, TheSecondCutSceneWaitIsFrozenByPause) {
  startLevel(6);
  tap("Canvas/InstructionPanel/Card/ins_ok");
  gm()->camanimationcalled(1);
  // Half of the four seconds given to the cut-scene. The ten paused seconds must not count, so the
  // camera is still on afterwards and goes off within the two seconds played after the resume.
  seconds(2);
  gm()->pausebtn();
  seconds(10);
  EXPECT_TRUE(active("CutsceneCamera"));
  gm()->resumebtn();
  seconds(2);
  EXPECT_FALSE(active("CutsceneCamera"));
}

}  // namespace
