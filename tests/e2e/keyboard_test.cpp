// The keyboard on the real screens, through the input queue the window and the headless `key`
// verb both feed: on what screen, with what panel open, which key, and what a player then sees.
#include <functional>
#include <ostream>
#include <string>

#include "engine/ui/button_focus.h"
#include "game/gamemanager.h"
#include "platform/app/application.h"
#include "shell/shell_fixture.h"

namespace {

namespace Key = engine::Key;

const std::string kPopUp = "PopUpManager/PopUp";
const std::string kPause = "Canvas/PausePanel";
// The two keypad prefixes end in a slash, so a child's name is joined on directly; kPopUp, kPause
// and kBar name the panel itself and need "/..." after them.
const std::string kAtm = "Canvas/ATMPanel/Machine/";
const std::string kTill = "Canvas/CalculatorPanel/Till/";
const std::string kBar = "Canvas/DialogueBar";

// The helpers the case table calls, public so a case can be a plain function.
class Desk : public shell_testing::ShellFixture {
 public:
  using GameFixture::runUntil;
  using GameFixture::startLevel;
  using GameFixture::tap;
  // testing::Test leaves TestBody pure virtual, so without this override a Desk could not be made
  // as a local object inside the parameterised test.
  void TestBody() override {}  // each case makes one of its own
  void press(engine::KeyName k) { pressKey(k); }
  std::string focus() { return focusedPath(); }
  bool shows(const std::string& path) const { return active(path); }
  std::string label(const std::string& path) const { return text(path); }
  std::string scene() const { return sceneName(); }
  std::string fadingTo() const { return fadeTarget(); }
  game::gamemanager* gm() { return eng.FindComponent<game::gamemanager>(); }
  engine::Node* node(const std::string& path) { return must(path); }
  // A key held down for `s` seconds, then let go.
  void hold(engine::KeyName k, double s) {
    auto& input = eng.system<engine::InputSystem>();
    input.queueKey(k, true);
    seconds(s);
    input.queueKey(k, false);
    // One more frame after the release is queued, so the key-up is not still waiting in the queue
    // when the caller goes on.
    frames(1);
  }
  void wait(double s) { seconds(s); }

  // The menu, with the privacy question already answered unless it is the case's panel.
  void menu(bool consentOpen = false) {
    // Must be stored before the launch, because the privacy panel opens by itself soon after it
    // and would lie over the menu.
    if (!consentOpen) shell_testing::SetInt("PolicyAccepted", 1);
    launchToMenu();
    frames(90);
    // Checks both ways: the panel is up when the case wants it and absent when it does not. An
    // ASSERT here leaves only this helper; the test body stops the case afterwards.
    ASSERT_EQ(active("PopUpManager/ConsentPanel"), consentOpen);
  }
  // Goes through menu() first so that the privacy question is answered, then waits out the fade so
  // that the case's key arrives on a settled screen.
  void screen(const std::string& name) {
    menu();
    open(name);
    ASSERT_TRUE(runUntil([] { return !platform::Fader::Fading(); }, 5));
  }
  // Level N with the player in control: the instruction read and, where there is one, the
  // first message read and closed.
  void play(int level) {
    startLevel(level);
    tap("Canvas/InstructionPanel/Card/ins_ok");
    frames(1);
    // A level without an opening message shows no bar a frame after the instruction is closed, and
    // the player is already in control. Otherwise OK has to become interactable before the tap,
    // which is why the wait may take up to 60 s.
    if (!active(kBar)) return;
    ASSERT_TRUE(runUntil([&] { return okEnabled(); }, 60));
    tap(kBar + "/OK");
    frames(2);
  }
  // The bar's OK must exist in the loaded scene, since the found node is used directly.
  bool okEnabled() { return find(kBar + "/OK")->Get<engine::Button>()->interactable; }
};

// One row of the table: stage brings the game to the situation, key is pressed once, expect looks
// at the result. name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores; screen and open only feed the failure trace.
struct KeyCase {
  const char* name;
  const char* screen;  // for the reader: where the player is
  const char* open;    // and what is open over it
  std::function<void(Desk&)> stage;
  engine::KeyName key;
  std::function<void(Desk&)> expect;
};

// googletest finds this by argument-dependent lookup and prints the name; without it a failing
// parameter would be shown as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// Back on the bare menu raises the question, so the key of a case staged here is the second press.
// The ASSERT makes sure that press meets the pop-up and not the bare menu.
void QuitPopUpOpen(Desk& d) {
  d.menu();
  d.press(Key::Back);
  ASSERT_TRUE(d.shows(kPopUp));
}

void Paused(Desk& d) {
  d.play(9);
  d.press(Key::Pause);
  ASSERT_TRUE(d.shows(kPause));
}

// A hidden card is not enough: with the time scale still at 0 the level would stay frozen, so it
// must be back at exactly 1.
void Resumed(Desk& d) {
  EXPECT_FALSE(d.shows(kPause));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Focus on Resume is what lets Return alone leave the pause card, which a later case relies on.
void PausedWithFocusOnResume(Desk& d) {
  EXPECT_TRUE(d.shows(kPause));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(d.focus(), kPause + "/Card/Resume");
}

// Shows the panel directly instead of walking her to the machine; the short wait gives it some
// frames to open before the case's key.
void AtmOpen(Desk& d) {
  d.play(1);
  d.gm()->atmpanel->SetShown(true);  // as the action button at the machine does
  d.wait(0.1);
}

void CounterOpen(Desk& d) {
  d.play(1);
  d.gm()->productcalculatorpanel->SetShown(true);
  d.wait(0.1);
  // The pause case below proves that the timer stops, which would mean nothing if it had not been
  // running here.
  ASSERT_TRUE(d.gm()->timeCheck) << "the clock runs while the price is typed";
}

const KeyCase kCases[] = {
    {"EscOnTheBareMenuAsksToQuitWithFocusOnNo", "menu", "", [](Desk& d) { d.menu(); }, Key::Back,
     [](Desk& d) {
       EXPECT_TRUE(d.shows(kPopUp));
       // With No focused, a stray Return cannot quit the game.
       EXPECT_EQ(d.focus(), kPopUp + "/Card/QuitNoButton");
     }},
    {"EscClosesTheSettingsAndAsksNothing", "menu", "settings",
     [](Desk& d) {
       d.menu();
       d.node("Canvas/Settings")->Get<engine::Button>()->Click();
       ASSERT_TRUE(d.shows("Canvas/SettingsPanel"));
     },
     Key::Back,
     [](Desk& d) {
       EXPECT_FALSE(d.shows("Canvas/SettingsPanel"));
       // One Back closes one layer: the press that shuts the settings must not also count as Back
       // on the bare menu and raise the quit question.
       EXPECT_FALSE(d.shows(kPopUp));
     }},
    {"EscAnswersTheQuitQuestionNo", "menu", "quit pop-up", QuitPopUpOpen, Key::Back,
     [](Desk& d) {
       EXPECT_FALSE(d.shows(kPopUp));
       // The pop-up would also go away on a Yes, so the quit request is what tells the two answers
       // apart.
       EXPECT_FALSE(platform::Application::quitRequested());
     }},
    {"ReturnOnTheQuitQuestionIsNo", "menu", "quit pop-up", QuitPopUpOpen, Key::Return,
     [](Desk& d) {
       EXPECT_FALSE(d.shows(kPopUp));
       EXPECT_FALSE(platform::Application::quitRequested());
     }},
    {"EscClosesThePrivacyQuestionAndAsksNothing", "menu", "privacy", [](Desk& d) { d.menu(true); }, Key::Back,
     [](Desk& d) {
       EXPECT_FALSE(d.shows("PopUpManager/ConsentPanel"));
       EXPECT_FALSE(d.shows(kPopUp));
     }},
    {"EscOnTheLevelsGoesBackToTheMenu", "selection", "", [](Desk& d) { d.screen("selection"); }, Key::Back,
     [](Desk& d) { EXPECT_EQ(d.fadingTo(), "menu"); }},
    {"ReturnOnTheLevelsPlaysTheNewestOpen", "selection", "",
     [](Desk& d) {
       shell_testing::SetInt("settingsDone2254", 45827);  // not a first run: the locks below stand
       // 0 is open and 1 is locked: levels 1 to 3 are open and 4 to 10 locked, so the newest open
       // is 3. The values are stored before the screen opens, as its starting focus depends on
       // them.
       for (int n = 1; n <= 10; ++n) shell_testing::SetInt("level" + std::to_string(n), n <= 3 ? 0 : 1);
       d.screen("selection");
       ASSERT_EQ(d.focus(), "Canvas/LevelContainer/Level3");
     },
     Key::Return,
     [](Desk& d) {
       EXPECT_EQ(shell_testing::GetInt("selected"), 3);
       EXPECT_EQ(d.fadingTo(), "loading");
     }},
    {"ReturnOnALevelsResultPlaysTheNext", "complete", "",
     [](Desk& d) {
       // With level 3 as the one just played, Next has to store 4 and fade to loading. The focus
       // check shows that Return will land on Next.
       shell_testing::SetInt("selected", 3);
       shell_testing::SetFloat("time3", 100);
       shell_testing::SetFloat("leveltime", 70);
       d.screen("complete");
       ASSERT_EQ(d.focus(), "Canvas/Card/Next");
     },
     Key::Return,
     [](Desk& d) {
       EXPECT_EQ(shell_testing::GetInt("selected"), 4);
       EXPECT_EQ(d.fadingTo(), "loading");
     }},
    {"EscOnALevelsResultGoesHome", "complete", "", [](Desk& d) { d.screen("complete"); }, Key::Back,
     [](Desk& d) { EXPECT_EQ(d.fadingTo(), "menu"); }},
    {"ReturnOnALostLevelPlaysItAgain", "failed", "", [](Desk& d) { d.screen("failed"); }, Key::Return,
     [](Desk& d) { EXPECT_EQ(d.fadingTo(), "loading"); }},
    {"EscInPlayPauses", "main game", "", [](Desk& d) { d.play(9); }, Key::Back, PausedWithFocusOnResume},
    {"PauseInPlayPauses", "main game", "", [](Desk& d) { d.play(9); }, Key::Pause, PausedWithFocusOnResume},
    {"EscOnThePauseCardResumes", "main game", "pause card", Paused, Key::Back, Resumed},
    {"ReturnOnThePauseCardResumes", "main game", "pause card", Paused, Key::Return, Resumed},
    {"ReturnWhileLevelEightsMessageTypesBuysNothing", "main game", "store and a typing dialogue",
     [](Desk& d) {
       // Starts the level by hand because play() would wait for the message and close it, while
       // this case needs it still typing half a second in, over the open store.
       d.startLevel(8);
       d.tap("Canvas/InstructionPanel/Card/ins_ok");
       d.wait(0.5);
       ASSERT_TRUE(d.shows("Canvas/ShoppingPanel"));
       ASSERT_FALSE(d.okEnabled());
     },
     Key::Return,
     [](Desk& d) {
       // A Return that reached the store under the bar could spend some of the 500 coins; the
       // empty focus shows there was no button for it to press.
       EXPECT_EQ(d.gm()->coins, 500);
       EXPECT_TRUE(d.shows(kBar));
       EXPECT_EQ(d.focus(), "") << "the bar's OK waits for its message";
     }},
    {"ReturnOnAReadMessageClosesIt", "main game", "dialogue",
     [](Desk& d) {
       d.startLevel(6);
       d.tap("Canvas/InstructionPanel/Card/ins_ok");
       // Stops at the moment OK becomes enabled; play() would go on to tap it and leave nothing
       // for Return to close.
       ASSERT_TRUE(d.runUntil([&] { return d.okEnabled(); }, 60));
     },
     Key::Return, [](Desk& d) { EXPECT_FALSE(d.shows(kBar)); }},
    {"TheNumberKeysTypeOnTheAtmAndBackspaceClears", "main game", "ATM keypad", AtmOpen, Key::Alpha0 + 7,
     [](Desk& d) {
       // The case's own key has already typed 7, so this digit makes "73". Digit keys are
       // consecutive from Alpha0, which lets a number be added to it.
       d.press(Key::Alpha0 + 3);
       EXPECT_EQ(d.label(kAtm + "Entry"), "73");
       d.press(Key::Backspace);
       // Backspace empties the whole entry rather than taking off the last digit.
       EXPECT_EQ(d.label(kAtm + "Entry"), "");
       // The code typed and Return: the keys start on OK, so the machine pays out.
       for (char c : d.label(kAtm + "Code")) d.press(Key::Alpha0 + (c - '0'));
       d.press(Key::Return);
       EXPECT_FALSE(d.shows("Canvas/ATMPanel"));
     }},
    {"TheArrowsMoveTheFocusOnTheAtmAndSheStandsStill", "main game", "ATM keypad",
     [](Desk& d) {
       AtmOpen(d);
       ASSERT_EQ(d.focus(), kAtm + "AtmKeypad/OK");
     },
     Key::UpArrow,
     [](Desk& d) {
       EXPECT_NE(d.focus(), kAtm + "AtmKeypad/OK");
       // Measured after the case's own Up press, so only the two holds count. Each lasts a second
       // and they point along different axes, so a walk either way would show well above 0.01.
       const glm::vec3 before = d.node("ShopMother")->transform().position();
       d.hold(Key::UpArrow, 1);
       d.hold(Key::LeftArrow, 1);
       const glm::vec3 after = d.node("ShopMother")->transform().position();
       EXPECT_LT(glm::length(after - before), 0.01f) << "the arrows are the keypad's";
     }},
    {"PauseStopsTheClockWhileTheCounterIsOpen", "main game", "counter keypad", CounterOpen, Key::Pause,
     [](Desk& d) {
       EXPECT_TRUE(d.shows(kPause));
       // Read once the pause card is up. Two seconds of frames at time scale 0 must add nothing at
       // all, hence the exact comparison.
       const float left = d.gm()->timer;
       d.wait(2);
       EXPECT_EQ(d.gm()->timer, left);
     }},
    {"EscPausesWhileTheCounterIsOpen", "main game", "counter keypad", CounterOpen, Key::Back,
     [](Desk& d) { EXPECT_TRUE(d.shows(kPause)); }},
    {"TheNumberKeysTypeTheCountersPrice", "main game", "counter keypad", CounterOpen, Key::Alpha0 + 4,
     [](Desk& d) { EXPECT_EQ(d.label(kTill + "Entry"), "4"); }},
};

class KeyCases : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyCases, DoesWhatADesktopPlayerExpects) {
  const KeyCase& c = GetParam();
  // Gives "on menu with the settings open", or just "on menu" when open is empty.
  SCOPED_TRACE(std::string("on ") + c.screen + (*c.open ? std::string(" with the ") + c.open + " open" : ""));
  // A fresh game for each case, destroyed at its end; googletest does not call SetUp or TearDown
  // on a local object like this one.
  Desk desk;
  c.stage(desk);
  // An ASSERT inside stage returns only from the function it stands in. Without this check the key
  // would be pressed on the wrong screen and expect would report misleading failures.
  if (testing::Test::HasFatalFailure()) return;
  desk.press(c.key);
  c.expect(desk);
}

// Names each test after its row, such as
// Keyboard/KeyCases.DoesWhatADesktopPlayerExpects/EscInPlayPauses, so one case can be picked with
// a filter.
INSTANTIATE_TEST_SUITE_P(Keyboard, KeyCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

}  // namespace
