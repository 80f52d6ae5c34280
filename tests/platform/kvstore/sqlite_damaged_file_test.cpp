// A store file that cannot be read is moved aside, never deleted, and the game starts fresh.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "kvstore_test_support.h"
#include "platform/kvstore/kvstore.h"

namespace {

namespace fs = std::filesystem;
using kvtest::ErrorLog;
using kvtest::ScratchDir;
using platform::OpenSqliteStore;

// A healthy store file with enough entries to span many pages.
std::string HealthyFileBytes(const ScratchDir& dir) {
  const auto file = dir / "healthy.sqlite";
  {
    // The inner scope destroys the store before its file is read. The 500 values alone take 50,000
    // bytes, which puts the offsets damaged further down well inside the file.
    auto store = OpenSqliteStore(file, nullptr);
    for (int i = 0; i < 500; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'h'));
    store->Save();
  }
  std::string bytes = kvtest::ReadFile(file);
  // Removed so that the damage test, which counts the other files in the folder, finds just the
  // moved-aside copy.
  fs::remove(file);
  return bytes;
}

// Runs one or more statements on a connection of its own, bypassing the store. A failed ASSERT
// here leaves only this function, not the test that called it.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

// The contents come from a function, not a ready string, so they are built while the test runs,
// inside its own scratch folder.
struct DamageCase {
  const char* name;
  std::function<std::string(const ScratchDir&)> bytes;
};
// GoogleTest finds this by its name and argument types and uses it to show the parameter;
// otherwise it would print the object's raw bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

class DamagedFileTest : public testing::TestWithParam<DamageCase> {};

// Holds for every kind of damage below: the original bytes survive unchanged under a new name, one
// error line names both paths, and the store is usable at once.
TEST_P(DamagedFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite";
  const std::string original = GetParam().bytes(dir);
  kvtest::WriteFile(file, original);

  ErrorLog errors;
  auto store = OpenSqliteStore(file, errors.sink());
  const auto others = dir.OtherFiles(file);
  ASSERT_EQ(others.size(), 1u) << "expected exactly the moved-aside file";
  const fs::path aside = dir / others[0];
  EXPECT_TRUE(others[0].starts_with("prefs.sqlite.damaged-")) << others[0];
  EXPECT_EQ(kvtest::ReadFile(aside), original);

  ASSERT_EQ(errors.lines.size(), 1u);
  // The moved file's path begins with the original path, so searching for that alone would also
  // match the new name. The trailing space demands the original path standing by itself.
  EXPECT_NE(errors.lines[0].find(file.string() + " "), std::string::npos) << errors.lines[0];
  EXPECT_NE(errors.lines[0].find(aside.string()), std::string::npos) << errors.lines[0];
  // "key1" is among the entries of the healthy file, so finding it would mean that remains of a
  // damaged file were loaded.
  EXPECT_FALSE(store->HasKey("key1"));

  // The fresh file works like any other.
  store->SetInt("level1", 0);
  store->Save();
  // The first store is gone before the file is opened again, so the entry can only come from disk.
  // The error count stays at 1 because the fresh file gives nothing to report.
  store.reset();
  auto reopened = OpenSqliteStore(file, errors.sink());
  EXPECT_TRUE(reopened->HasKey("level1"));
  EXPECT_EQ(errors.lines.size(), 1u);
}

// The cases fail at different depths: no SQLite header, 60 bytes of the 100-byte header, missing
// pages, an overwritten page, a broken free list, and a sound database with other columns. The
// last lambda turns each case's name into part of the test's name, so names must be unique and use
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedFileTest,
    testing::Values(
        DamageCase{"Garbage", [](const ScratchDir&) { return std::string(20000, '#') + "not a database"; }},
        DamageCase{"TruncatedToHalf",
                   [](const ScratchDir& dir) {
                     std::string bytes = HealthyFileBytes(dir);
                     // The header survives this cut, but the pages it accounts for do not.
                     return bytes.substr(0, bytes.size() / 2);
                   }},
        DamageCase{"TruncatedInsideHeader", [](const ScratchDir& dir) { return HealthyFileBytes(dir).substr(0, 60); }},
        DamageCase{"PageScribbledOver",
                   [](const ScratchDir& dir) {
                     std::string bytes = HealthyFileBytes(dir);
                     // With 4096-byte pages this overwrites the first 600 bytes of page 4, where a
                     // b-tree page keeps its header and cell pointers. The file header stays
                     // intact.
                     for (size_t i = 4096 * 3; i < 4096 * 3 + 600; ++i) bytes[i] = '\x5a';
                     return bytes;
                   }},
        DamageCase{"FreePageListScribbledOver",
                   [](const ScratchDir& dir) {
                     // Every entry still reads; only the list of free pages, which the next save
                     // would allocate from, is broken.
                     const auto freed = dir / "freed.sqlite";
                     // Keys compare as text, so the DELETE removes k4 to k9, k30 to k99 and k300:
                     // 77 of 300 rows of about 1000 bytes each. That empties whole pages, which
                     // SQLite puts on its free list.
                     RunSql(freed,
                            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                            "WITHOUT ROWID;"
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                            "INSERT INTO prefs SELECT 'k' || i, 2, printf('%.*c', 1000, 'x') FROM n;"
                            "DELETE FROM prefs WHERE key > 'k3'");
                     std::string bytes = kvtest::ReadFile(freed);
                     fs::remove(freed);
                     // Reads an n-byte integer with the most significant byte first, as SQLite's
                     // file header stores them: bytes 10 00 in hex give 4096.
                     auto be = [&](size_t at, int n) {
                       uint32_t v = 0;
                       for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
                       return v;
                     };
                     // The header keeps the page size at offset 16 and the number of the first
                     // free-list page at offset 32. Zero there would mean no free pages, leaving
                     // this case nothing to break.
                     const uint32_t page_size = be(16, 2), first_free_page = be(32, 4);
                     EXPECT_NE(first_free_page, 0u);
                     // Pages are numbered from 1, so page 60 of 4096 bytes starts at 59 * 4096 =
                     // 241664. The 16 bytes cover the link to the next list page, the entry count
                     // and the first two entries.
                     std::fill_n(bytes.begin() + (first_free_page - 1) * page_size, 16, '\xff');
                     return bytes;
                   }},
        DamageCase{"ForeignTableLayout",
                   [](const ScratchDir& dir) {
                     const auto foreign = dir / "foreign.sqlite";
                     // A perfectly valid database whose table has the expected name but not the
                     // key, type and value columns, so only a check of the layout can refuse it.
                     RunSql(foreign, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', 'b')");
                     std::string bytes = kvtest::ReadFile(foreign);
                     fs::remove(foreign);
                     return bytes;
                   }}),
    [](const testing::TestParamInfo<DamageCase>& param_info) { return param_info.param.name; });

// Side files SQLite leaves alone (here a journal whose header was never written, as a kill right
// after its creation leaves it) go with the damaged file instead of lingering beside the fresh one.
TEST(SqliteDamagedFileTest, LeftoverJournalTravelsWithTheMovedFile) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite";
  // The zero byte is added as a separate string because a C string literal starting with it would
  // convert to an empty one. SQLite does not roll back a journal whose first byte is zero.
  const std::string journal(std::string(1, '\0') + "half-made journal");
  kvtest::WriteFile(file, std::string(8192, '#'));
  kvtest::WriteFile(dir / "prefs.sqlite-journal", journal);

  ErrorLog errors;
  auto store = OpenSqliteStore(file, errors.sink());
  // Saving to the fresh file uses the same journal name again, so the old journal has to be out of
  // the way by then.
  store->SetInt("x", 1);
  store->Save();
  ASSERT_EQ(errors.lines.size(), 1u);
  fs::path aside;
  for (const auto& name : dir.OtherFiles(file)) {
    // The moved database and its journal are both in the folder, in no particular order; the
    // suffix tells them apart.
    if (!name.ends_with("-journal")) aside = dir / name;
  }
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(kvtest::ReadFile(aside.string() + "-journal"), journal);
  EXPECT_FALSE(fs::exists(dir / "prefs.sqlite-journal"));
}

TEST(SqliteDamagedFileTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite";
  for (const char* content : {"first damaged copy", "second damaged copy", "third damaged copy"}) {
    // The 4096 filler bytes make the file unreadable as a database, and the text after them
    // identifies the copy. Reading back from offset 4096 recovers just that text.
    kvtest::WriteFile(file, std::string(4096, '#') + content);
    // The returned store is a temporary, destroyed at the end of this statement, before the next
    // round overwrites the fresh file with new damage.
    OpenSqliteStore(file, [](const std::string&) {});
  }
  std::vector<std::string> contents;
  for (const auto& name : dir.OtherFiles(file)) contents.push_back(kvtest::ReadFile(dir / name).substr(4096));
  // Directory iteration has no set order, so the texts are sorted before the comparison.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damaged copy", "second damaged copy", "third damaged copy"}));
}

// One bad entry (a tool wrote it, or a later version of the game) costs only itself.
TEST(SqliteDamagedFileTest, UndecodableEntryIsReportedAndKeptWhileTheRestLoads) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite";
  {
    auto store = OpenSqliteStore(file, nullptr);
    store->SetInt("star1", 3);
    store->Save();
  }
  // Type 7 is one the store does not decode, and 5000000000 is beyond a 32-bit integer's
  // 2147483647. The third row is sound: an integer in a float entry is read as 180.0.
  RunSql(file,
         "INSERT INTO prefs VALUES ('future', 7, x'00');"
         "INSERT INTO prefs VALUES ('big', 0, 5000000000);"
         "INSERT INTO prefs VALUES ('time1', 1, 180);");  // a whole number typed in the sqlite3 shell

  ErrorLog errors;
  auto store = OpenSqliteStore(file, errors.sink());
  ASSERT_EQ(errors.lines.size(), 2u);
  // Joining both lines lets the two entries be reported in either order.
  EXPECT_NE((errors.lines[0] + errors.lines[1]).find("\"future\""), std::string::npos);
  EXPECT_NE((errors.lines[0] + errors.lines[1]).find("\"big\""), std::string::npos);
  EXPECT_FALSE(store->HasKey("future"));
  EXPECT_EQ(store->GetInt("star1"), 3);
  EXPECT_EQ(store->GetFloat("time1"), 180.0f);
  EXPECT_EQ(dir.OtherFiles(file), std::vector<std::string>{});

  // Saving is the risky moment for entries that never made it into memory: a save that rewrote the
  // table from the loaded values would drop them. Seeing two errors again after reopening shows
  // that they are still there.
  store->SetInt("star1", 1);
  store->Save();
  store.reset();
  errors.lines.clear();
  store = OpenSqliteStore(file, errors.sink());
  EXPECT_EQ(errors.lines.size(), 2u) << "the undecodable entries must still be in the file";
  EXPECT_EQ(store->GetInt("star1"), 1);
}

}  // namespace
