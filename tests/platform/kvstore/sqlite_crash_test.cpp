// A process that dies with writes outstanding, or in the middle of a Save, leaves a file that
// opens cleanly and holds exactly the saves that finished.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kvstore_test_support.h"
#include "platform/kvstore/kvstore.h"

namespace {

using kvtest::ErrorLog;
using kvtest::ScratchDir;
using platform::OpenSqliteStore;

TEST(SqliteCrashTest, ProcessExitingBeforeSaveKeepsOnlyWhatWasSaved) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = OpenSqliteStore(file, nullptr);
    store->SetInt("selected", 4);
    store->SetFloat("leveltime", 12.5f);
    store->Save();
    store->SetInt("selected", 5);
    store->SetString("oldDateTime", "never saved");
    _exit(0);  // no destructors, no Save: as if the game were closed from outside
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  ErrorLog errors;
  auto store = OpenSqliteStore(file, errors.sink());
  EXPECT_EQ(store->GetInt("selected"), 4);
  EXPECT_EQ(store->GetFloat("leveltime"), 12.5f);
  EXPECT_FALSE(store->HasKey("oldDateTime"));
  EXPECT_EQ(errors.lines, std::vector<std::string>{});
}

TEST(SqliteCrashTest, KillDuringLargeSaveLeavesAllOrNoneOfIt) {
  constexpr int kEntries = 20000;
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite";
  const auto journal = dir / "prefs.sqlite-journal";
  {
    auto store = OpenSqliteStore(file, nullptr);
    store->SetInt("settingsDone2254", 45827);
    store->Save();
  }

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    auto store = OpenSqliteStore(file, nullptr);
    store->SetInt("settingsDone2254", 1);
    for (int i = 0; i < kEntries; ++i) store->SetString("bulk" + std::to_string(i), std::string(200, 'v'));
    const char go = 1;
    if (write(ready[1], &go, 1) != 1) _exit(2);
    store->Save();
    _exit(0);
  }
  close(ready[1]);
  char go = 0;
  ASSERT_EQ(read(ready[0], &go, 1), 1);
  close(ready[0]);
  // The file grows past its old size only when the Save spills new pages into it, and the journal
  // lasts until the commit is complete: killing the child while both hold, the file on disk is
  // half-written and only the journal can put it right.
  std::error_code ec;
  const auto saved_size = std::filesystem::file_size(file);
  int status = 0;
  bool exited = false;
  while (!(std::filesystem::exists(journal, ec) && std::filesystem::file_size(file, ec) > saved_size)) {
    if (waitpid(child, &status, WNOHANG) == child) {
      exited = true;
      break;
    }
  }
  if (!exited) {
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, &status, 0), child);
  }
  EXPECT_TRUE(WIFSIGNALED(status)) << "the Save finished before the child could be killed";

  ErrorLog errors;
  auto store = OpenSqliteStore(file, errors.sink());
  EXPECT_EQ(errors.lines, std::vector<std::string>{});
  EXPECT_EQ(dir.OtherFiles(file), std::vector<std::string>{});  // no journal, nothing set aside
  int present = 0;
  for (int i = 0; i < kEntries; ++i) present += store->HasKey("bulk" + std::to_string(i)) ? 1 : 0;
  EXPECT_TRUE(present == 0 || present == kEntries) << present << " of " << kEntries << " entries";
  EXPECT_EQ(store->GetInt("settingsDone2254"), present == 0 ? 45827 : 1);
}

}  // namespace
