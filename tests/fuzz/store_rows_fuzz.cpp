// The save store's rows: a store file whose rows hold any keys, any type numbers and values of any
// SQLite kind (what another program or a damaged page could leave). Opening it must read what is
// readable, skip what is not with a line, and keep working: every key reads back and saves again.
#include <sqlite3.h>

#include <filesystem>
#include <vector>

#include "harness.h"
#include "platform/kvstore/kvstore.h"

namespace {

void exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) __builtin_trap();  // the harness's own fault
}

// Rows taken from the input: a key, a type number, and a value of the kind the next byte picks.
// A row the table's constraints refuse is simply not there.
std::vector<std::string> writeRows(const std::filesystem::path& file, fuzz::Bytes& in) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) __builtin_trap();
  // The store's own layout, or (first byte odd) a looser one another program could have made.
  exec(db, in.byte() & 1
               ? "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, value)"
               : "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)", -1, &insert, nullptr);
  std::vector<std::string> keys;
  for (int row = 0; row < 16 && !in.empty(); ++row) {
    const uint8_t shape = in.byte();
    const std::string key = in.text(40);
    keys.push_back(key);
    if (shape & 0x80)
      sqlite3_bind_null(insert, 1);  // a key that is not there at all
    else
      sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Mostly the three known types, sometimes any number.
    if ((shape & 0xc0) == 0xc0)
      sqlite3_bind_null(insert, 2);
    else if (shape & 0x40)
      sqlite3_bind_int64(insert, 2, in.take<int64_t>());
    else
      sqlite3_bind_int(insert, 2, (shape >> 3) % 3);
    switch (shape % 6) {
      case 0: sqlite3_bind_int64(insert, 3, in.take<int64_t>()); break;
      case 1: sqlite3_bind_double(insert, 3, in.take<double>()); break;
      case 2: {
        const std::string text = in.text(64);
        sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
      }
      case 3: {
        const std::string blob = in.text(16);
        sqlite3_bind_blob(insert, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        break;
      }
      case 4: sqlite3_bind_null(insert, 3); break;
      case 5: sqlite3_bind_int(insert, 3, in.take<int32_t>()); break;
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Bytes in(data, size);
  // A folder of its own each time: a file set aside as damaged stays beside it.
  const std::filesystem::path folder = fuzz::ScratchDir() / "rows";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "prefs.sqlite";
  const std::vector<std::string> keys = writeRows(file, in);
  auto store = platform::OpenSqliteStore(file, [](const std::string& line) {
    if (line.empty()) __builtin_trap();  // an error without a word
  });
  for (const std::string& key : keys) {
    if (!store->HasKey(key)) continue;
    (void)store->GetInt(key);
    (void)store->GetFloat(key);
    (void)store->GetString(key);
    (void)store->TypeOf(key);
  }
  store->SetInt("fuzz", 1);
  store->SetString(keys.empty() ? "" : keys.front(), "again");
  store->Save();
  return 0;
}
