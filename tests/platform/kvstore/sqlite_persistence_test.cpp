// What reaches the disk, and when: only Save() writes, and a failed Save loses nothing.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kvstore_test_support.h"
#include "platform/kvstore/kvstore.h"

namespace {

using kvtest::ErrorLog;
using kvtest::ScratchDir;
using platform::OpenSqliteStore;

TEST(SqlitePersistenceTest, OnlySavedWritesSurviveReopen) {
  ScratchDir dir;
  ErrorLog errors;
  const auto file = dir / "prefs.sqlite";
  {
    auto store = OpenSqliteStore(file, errors.sink());
    store->SetInt("never saved", 1);
  }
  {
    auto store = OpenSqliteStore(file, errors.sink());
    EXPECT_FALSE(store->HasKey("never saved"));
    store->SetInt("star1", 2);
    store->SetFloat("leveltime", 37.25f);
    store->Save();
    store->SetInt("star1", 3);           // newer value, not saved
    store->SetString("star1b", "late");  // new key, not saved
  }
  auto store = OpenSqliteStore(file, errors.sink());
  EXPECT_EQ(store->GetInt("star1"), 2);
  EXPECT_EQ(store->GetFloat("leveltime"), 37.25f);
  EXPECT_FALSE(store->HasKey("star1b"));
  EXPECT_EQ(errors.lines, std::vector<std::string>{});
}

TEST(SqlitePersistenceTest, CreatesMissingParentFolders) {
  ScratchDir dir;
  ErrorLog errors;
  const auto file = dir / "data" / "kelvora" / "prefs.sqlite";
  OpenSqliteStore(file, errors.sink())->Save();
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  EXPECT_EQ(errors.lines, std::vector<std::string>{});
}

// Another process holding the file for longer than the store waits stands in for any failed write
// (disk full, read-only file): the save reports, keeps its writes pending and the next save succeeds.
TEST(SqlitePersistenceTest, FailedSaveKeepsWritesPendingForTheNextSave) {
  ScratchDir dir;
  ErrorLog errors;
  const auto file = dir / "prefs.sqlite";
  auto store = OpenSqliteStore(file, errors.sink());
  store->SetInt("kept", 1);
  store->Save();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("kept", 2);
  store->SetString("music", "pending");
  store->Save();
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find(file.string()), std::string::npos) << errors.lines[0];
  EXPECT_NE(errors.lines[0].find("2 pending"), std::string::npos) << errors.lines[0];
  EXPECT_EQ(store->GetInt("kept"), 2);  // reads still see the unsaved writes
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  store->Save();
  EXPECT_EQ(errors.lines.size(), 1u);
  store.reset();
  auto reopened = OpenSqliteStore(file, errors.sink());
  EXPECT_EQ(reopened->GetInt("kept"), 2);
  EXPECT_EQ(reopened->GetString("music"), "pending");
}

TEST(SqlitePersistenceTest, UnusableFolderKeepsValuesInMemoryUntilASaveCanReachTheDisk) {
  ScratchDir dir;
  ErrorLog errors;
  kvtest::WriteFile(dir / "kelvora", "a file where the folder should be");
  const auto file = dir / "kelvora" / "prefs.sqlite";
  auto store = OpenSqliteStore(file, errors.sink());
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find((dir / "kelvora").string()), std::string::npos) << errors.lines[0];

  store->SetInt("sound", 1);
  EXPECT_EQ(store->GetInt("sound"), 1);
  store->Save();
  EXPECT_EQ(errors.lines.size(), 2u);
  EXPECT_EQ(kvtest::ReadFile(dir / "kelvora"), "a file where the folder should be");

  std::filesystem::rename(dir / "kelvora", dir / "in the way");
  store->Save();
  EXPECT_EQ(errors.lines.size(), 2u);
  store.reset();
  EXPECT_EQ(OpenSqliteStore(file, errors.sink())->GetInt("sound"), 1);
}

// Another process (a second copy of the game, a tool) holds the file locked as the store opens.
class HeldAtOpen : public testing::Test {
 protected:
  HeldAtOpen() {
    auto seed = OpenSqliteStore(file_, errors_.sink());
    seed->SetInt("level2", 0);
    seed->SetInt("star1", 3);
    seed->Save();
  }
  ~HeldAtOpen() override { Release(); }
  void Hold() {
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void Release() {
    if (!other_) return;
    sqlite3_exec(other_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other_);
    other_ = nullptr;
  }

  ScratchDir dir_;
  ErrorLog errors_;
  const std::filesystem::path file_ = dir_ / "prefs.sqlite";
  sqlite3* other_ = nullptr;
};

TEST_F(HeldAtOpen, ABriefHoldIsWaitedOutAndTheFileIsRead) {
  Hold();
  std::thread release([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    Release();
  });
  auto store = OpenSqliteStore(file_, errors_.sink(), std::chrono::seconds(20));
  release.join();
  EXPECT_EQ(store->GetInt("star1"), 3);
  EXPECT_TRUE(store->HasKey("level2"));
  store->SetInt("level3", 0);
  store->Save();
  EXPECT_EQ(errors_.lines, std::vector<std::string>{});
  store.reset();
  EXPECT_EQ(OpenSqliteStore(file_, errors_.sink())->GetInt("level3"), 0);
  EXPECT_EQ(dir_.OtherFiles(file_), std::vector<std::string>{});  // held is not damaged: nothing set aside
}

// What this run writes was made without the file's values (first-run defaults over stored stars),
// so none of it may reach the file, not even once the hold has ended.
TEST_F(HeldAtOpen, AFileStillHeldAfterTheWaitIsNeverWrittenThisRun) {
  Hold();
  auto store = OpenSqliteStore(file_, errors_.sink(), std::chrono::milliseconds(300));
  ASSERT_EQ(errors_.lines.size(), 1u);
  EXPECT_NE(errors_.lines[0].find("cannot read " + file_.string()), std::string::npos) << errors_.lines[0];
  EXPECT_NE(errors_.lines[0].find("locked"), std::string::npos) << errors_.lines[0];
  EXPECT_FALSE(store->HasKey("star1"));
  store->SetInt("star1", 0);
  store->SetInt("level2", 1);
  EXPECT_EQ(store->GetInt("level2"), 1);  // reads answer from this run
  store->Save();
  Release();
  store->Save();
  ASSERT_EQ(errors_.lines.size(), 3u);
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_NE(errors_.lines[i].find("not saving 2 value(s) to " + file_.string()), std::string::npos) << errors_.lines[i];
  }
  store.reset();
  auto reopened = OpenSqliteStore(file_, errors_.sink());
  EXPECT_EQ(reopened->GetInt("star1"), 3);
  EXPECT_EQ(reopened->GetInt("level2"), 0);
  EXPECT_EQ(dir_.OtherFiles(file_), std::vector<std::string>{});  // nothing was set aside
}

// The file being scribbled over while the game runs costs a save, not the values this run holds.
TEST(SqlitePersistenceTest, FileDamagedWhileOpenIsSetAsideAndRewrittenWhole) {
  ScratchDir dir;
  ErrorLog errors;
  const auto file = dir / "prefs.sqlite";
  auto store = OpenSqliteStore(file, errors.sink());
  store->SetInt("star1", 3);
  store->Save();
  {
    std::fstream in_place(file, std::ios::in | std::ios::out | std::ios::binary);  // same file, not a new one
    in_place << std::string(4096, '#');
  }
  store->SetInt("star2", 1);
  store->Save();  // fails on the damaged file
  store->Save();  // moves it aside and writes everything into a fresh one
  ASSERT_EQ(errors.lines.size(), 2u);
  EXPECT_NE(errors.lines[1].find("moved it to"), std::string::npos) << errors.lines[1];
  store.reset();
  auto reopened = OpenSqliteStore(file, errors.sink());
  EXPECT_EQ(reopened->GetInt("star1"), 3);
  EXPECT_EQ(reopened->GetInt("star2"), 1);
  EXPECT_EQ(errors.lines.size(), 2u);
}

}  // namespace
