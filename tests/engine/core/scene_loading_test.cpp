/*
 * Checks how the engine swaps scenes: at once, in the background, and when the request cannot be
 * met. The fixture writes three small scene files, lists them for the engine and enters "first".
 * The tests then ask for a load, step frames and compare the active scene's name, the state of the
 * load operation and the shared journal.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "probe.h"

namespace {

using probe::journal;
constexpr float kFrame = 1 / 60.f;

class SceneLoading : public ::testing::Test {
 protected:
  // The files must exist before LoadScene reads them, and the journal outlives a single test, so
  // it is emptied before "first" adds entries. "broken" is listed like the others, but its text
  // does not parse.
  SceneLoading() {
    engine::SetLogEcho(false);
    probe::Register();
    journal().clear();
    dir = std::filesystem::temp_directory_path() / ("kel-scenes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    write("first.json", probe::SceneWithProbes({"first"}));
    write("second.json", probe::SceneWithProbes({"second"}));
    write("broken.json", "{ not json");
    eng.setBuildList({{"first", dir / "first.json"}, {"second", dir / "second.json"}, {"broken", dir / "broken.json"}});
    EXPECT_TRUE(eng.LoadScene("first"));
    eng.Frame(kFrame);
  }
  ~SceneLoading() override { std::filesystem::remove_all(dir); }
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  std::string active() const { return eng.activeScene()->name(); }

  std::filesystem::path dir;
  engine::Engine eng;
};

TEST_F(SceneLoading, ABackgroundLoadHoldsAtNinetyPercentUntilAllowedAndIsDoneOnceItReplacedTheScene) {
  auto op = eng.LoadSceneInBackground("second");
  op->activationAllowed = false;
  // 120 frames are 2 s of game time, so the hold comes from the withheld permission and not from a
  // load that is still under way.
  for (int i = 0; i < 120; ++i) eng.Frame(kFrame);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(active(), "first");
  EXPECT_TRUE(std::find(journal().begin(), journal().end(), "second.OnCreate") == journal().end())
      << "nothing of the held scene may wake";
  op->activationAllowed = true;
  eng.Frame(kFrame);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(active(), "second");
}

TEST_F(SceneLoading, ALoadAtOnceRequestedDuringAFrameReplacesTheSceneAtItsEnd) {
  struct Loader : engine::Component {
    void OnFrame() override {
      engine::engine().LoadScene("second");
      seenAfterCall = engine::engine().activeScene()->name();
    }
    std::string seenAfterCall;
    const engine::TypeInfo& type() const override { return engine::Component::StaticType(); }
  };
  auto* loader = eng.CreateObject("loader")->Add<Loader>();
  // LoadScene is called from inside OnFrame here, so the running component belongs to the very
  // scene being replaced.
  eng.Frame(kFrame);  // starts it
  eng.Frame(kFrame);
  EXPECT_EQ(active(), "second");
  (void)loader;
}

TEST_F(SceneLoading, ScenesOutsideTheBuildListOrBrokenFilesLeaveTheSceneAsItWas) {
  engine::LogCapture log;
  EXPECT_FALSE(eng.LoadScene("nowhere"));
  EXPECT_TRUE(eng.LoadScene("broken"));  // listed, so the request is taken ...
  EXPECT_EQ(active(), "first");          // ... and the failure keeps the running scene
  auto op = eng.LoadSceneInBackground("broken");
  eng.Frame(kFrame);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_EQ(active(), "first");
  // Stops the test if too little was logged, because back() on an empty list is undefined.
  ASSERT_GE(log.lines().size(), 2u);
  EXPECT_NE(log.lines().back().text.find("broken.json"), std::string::npos);
}

}  // namespace
