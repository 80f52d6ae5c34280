// The save folder through the headless game: one copy per folder (a second one says so in one line
// and exits with its own status, a killed one leaves no lock), and a save file another program holds
// as the game starts is waited for, or else left as it was, never written over with first-run values.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "support/headless_process.h"
#include "support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::HeadlessProcess;
using testing_support::HeadlessRun;
using namespace std::chrono_literals;

// Longer than any start-up, even under the sanitizers; the waits end as soon as the line comes.
constexpr auto kPatience = 120s;

class SaveFolder : public ::testing::Test {
 protected:
  SaveFolder() { fs::create_directories(home_); }
  ~SaveFolder() override {
    release();
    fs::remove_all(root_);
  }

  std::vector<std::string> env() const {
    return {"HOME=" + home_.string(), "XDG_DATA_HOME=" + (home_ / "data").string()};
  }
  HeadlessRun run(const std::string& script, const std::string& extra = "") const {
    return testing_support::RunHeadless(
        KEL_HEADLESS_BIN, script, "--data-dir '" + data_.string() + "' " + extra,
        "HOME='" + home_.string() + "' XDG_DATA_HOME='" + (home_ / "data").string() + "'");
  }
  // A game fed its script as the test goes; its debug log echoes to standard error (--log).
  std::unique_ptr<HeadlessProcess> spawn(const std::string& name) const {
    auto game = std::make_unique<HeadlessProcess>(KEL_HEADLESS_BIN,
                                                  std::vector<std::string>{"--data-dir", data_.string(), "--log"},
                                                  env(), (root_ / (name + "_err.txt")).string());
    EXPECT_TRUE(game->started());
    return game;
  }
  // A player who has played: the first launch seeded the keys, then level 1 earned 3 stars and
  // unlocked level 2.
  void played() const {
    const HeadlessRun first = run("frames 5\npref set star1 int 3\npref set level2 int 0\n");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(stored("star1"), 3);
    ASSERT_EQ(stored("level2"), 0);
    ASSERT_TRUE(stored("settingsDone2254"));
  }
  // The value in the file itself, as another program sees it.
  std::optional<int> stored(const std::string& key) const {
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(prefs_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* q = nullptr;
      sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &q, nullptr);
      sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(q) == SQLITE_ROW) value = sqlite3_column_int(q, 0);
      sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return value;
  }
  // Another program takes the file, as a second copy's save or a tool would.
  void hold() {
    ASSERT_EQ(sqlite3_open(prefs_.c_str(), &holder_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void release() {
    if (!holder_) return;
    sqlite3_exec(holder_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder_);
    holder_ = nullptr;
  }
  static json printed(HeadlessProcess& game) {
    const auto line = game.readLine(kPatience);
    if (!line) return json();
    return json::parse(*line, nullptr, false);
  }
  static long lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

  const fs::path root_ = fs::path(testing::TempDir()) /
                         ("save_folder_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                          "_" + std::to_string(getpid()));
  const fs::path home_ = root_ / "home";
  const fs::path data_ = root_ / "saves";
  const fs::path prefs_ = data_ / "prefs.sqlite";
  sqlite3* holder_ = nullptr;
};

TEST_F(SaveFolder, ASecondCopyOnTheSameFolderSaysSoInOneLineAndExitsWithItsOwnStatus) {
  played();
  auto first = spawn("first");
  first->send("frames 5\nprint pref star1\n");
  ASSERT_EQ(printed(*first)["value"], 3) << first->errors();

  const HeadlessRun second = run("frames 5\npref set star1 int 0\nprint pref star1\n");
  EXPECT_EQ(second.exitCode, app::kDataFolderInUse) << second.errors;
  EXPECT_EQ(lineCount(second.errors), 1) << second.errors;
  EXPECT_NE(second.errors.find(data_.string()), std::string::npos) << second.errors;
  EXPECT_NE(second.errors.find("in use"), std::string::npos) << second.errors;
  EXPECT_TRUE(second.lines.empty()) << "the second copy ran its script";

  // A run that keeps everything in memory touches nothing there, so it may run beside the first.
  const HeadlessRun inMemory = run("frames 5\nprint scene\n", "--memory-store");
  EXPECT_EQ(inMemory.exitCode, 0) << inMemory.errors;

  first->send("pref set star2 int 2\nprint pref star1\n");
  EXPECT_EQ(printed(*first)["value"], 3);
  EXPECT_EQ(first->finish(), 0) << first->errors();
  EXPECT_EQ(stored("star1"), 3);
  EXPECT_EQ(stored("star2"), 2);

  const HeadlessRun after = run("frames 5\nprint pref star2\n");
  EXPECT_EQ(after.exitCode, 0) << "the folder is free once the first copy has ended\n" << after.errors;
}

TEST_F(SaveFolder, ACopyKilledOutrightLeavesNoLockBehind) {
  auto first = spawn("killed");
  first->send("frames 5\nprint scene\n");
  ASSERT_TRUE(printed(*first).is_object()) << first->errors();
  ASSERT_EQ(run("print scene\n").exitCode, app::kDataFolderInUse);
  first->killHard();
  const HeadlessRun next = run("frames 5\nprint scene\n");
  EXPECT_EQ(next.exitCode, 0) << next.errors;
}

// The desktop game takes the folder before it opens a window: without a display it still answers
// that the folder is in use, not that there is no display.
TEST_F(SaveFolder, TheDesktopGameRefusesATakenFolderBeforeAnyWindow) {
#ifndef KEL_DESKTOP_BIN
  GTEST_SKIP() << "built without the desktop game";
#else
  fs::create_directories(data_);
  // Whoever holds the lock file's flock has the folder, whichever program it is.
  const int held = ::open((data_ / "kelvora.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  const auto desktop = [&](const std::string& options) {
    const fs::path out = root_ / "desktop.txt";
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY HOME='" + home_.string() + "' '" + KEL_DESKTOP_BIN +
                            "' " + options + " 2> '" + out.string() + "' > /dev/null";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(out);
    return std::pair{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, std::string(std::istreambuf_iterator<char>(in), {})};
  };
  const auto [status, errors] = desktop("--data-dir '" + data_.string() + "'");
  EXPECT_EQ(status, app::kDataFolderInUse) << errors;
  EXPECT_EQ(lineCount(errors), 1) << errors;
  EXPECT_NE(errors.find(data_.string()), std::string::npos) << errors;
  EXPECT_EQ(desktop("--data-dir '" + data_.string() + "' --memory-store").first, 3)
      << "a memory-store run takes no lock";
  ::close(held);
#endif
}

// Held for 2 s as the game starts: it waits, reads the stored progress and saves over nothing.
TEST_F(SaveFolder, ASaveFileHeldBrieflyAtStartIsWaitedForAndProgressSurvives) {
  played();
  hold();
  auto game = spawn("held_briefly");
  game->send("frames 5\nprint pref star1\nprint pref level2\n");
  std::this_thread::sleep_for(2s);
  release();
  EXPECT_EQ(printed(*game)["value"], 3);
  EXPECT_EQ(printed(*game)["value"], 0);
  game->send("pref set music int 1\n");  // a save after the hold has ended
  EXPECT_EQ(game->finish(), 0) << game->errors();
  EXPECT_EQ(stored("star1"), 3);
  EXPECT_EQ(stored("level2"), 0);
  EXPECT_EQ(stored("music"), 1);
  EXPECT_EQ(game->errors().find("key-value store"), std::string::npos) << game->errors();
}

// Held past the game's wait: it plays from nothing, and no save of the run reaches the file, not
// even once the hold has ended.
TEST_F(SaveFolder, ASaveFileHeldPastTheWaitIsNeverWrittenOverWithFirstRunValues) {
  played();
  hold();
  auto game = spawn("held_long");
  game->send("frames 5\nprint pref star1\n");
  const json first = printed(*game);  // the game has given up waiting and started
  ASSERT_TRUE(first.is_object()) << game->errors();
  release();
  game->send("pref set music int 1\nframes 5\n");
  EXPECT_EQ(game->finish(), 0) << game->errors();
  EXPECT_EQ(stored("star1"), 3);
  EXPECT_EQ(stored("level2"), 0);
  EXPECT_EQ(stored("music"), 0);  // as the last run's launch left it
  const std::string errors = game->errors();
  EXPECT_NE(errors.find("cannot read " + prefs_.string()), std::string::npos) << errors;
  EXPECT_NE(errors.find("not saving"), std::string::npos) << errors;
  for (const auto& entry : fs::directory_iterator(data_))
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << "a held file is not damaged";
}

}  // namespace
