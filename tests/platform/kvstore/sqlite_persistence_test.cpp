// What reaches the disk, and when: only Save() writes, and a failed Save loses nothing.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <string>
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

// A store that could not open at launch must not let a later open hide what the file already held.
TEST(SqlitePersistenceTest, LateOpenKeepsFileValuesAndThisRunsWritesWin) {
  ScratchDir dir;
  ErrorLog errors;
  const auto file = dir / "prefs.sqlite";
  {
    auto seed = OpenSqliteStore(file, errors.sink());
    seed->SetInt("level2", 1);
    seed->SetInt("star1", 3);
    seed->Save();
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto store = OpenSqliteStore(file, errors.sink());
  EXPECT_EQ(errors.lines.size(), 1u);
  store->SetInt("level2", 0);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  store->Save();
  EXPECT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(store->GetInt("level2"), 0);
  EXPECT_EQ(store->GetInt("star1"), 3);
  store.reset();
  auto reopened = OpenSqliteStore(file, errors.sink());
  EXPECT_EQ(reopened->GetInt("level2"), 0);
  EXPECT_EQ(reopened->GetInt("star1"), 3);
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
