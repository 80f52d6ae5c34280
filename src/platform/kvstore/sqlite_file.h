#pragma once
// Reading and writing the store's SQLite file. Knows the on-disk layout; knows nothing of what to do
// when the file is bad (that is sqlite_store.cpp's business).
//
// Layout: one table,
//   prefs(key TEXT PRIMARY KEY, type INTEGER, value)   -- type 0 = int, 1 = float, 2 = text
// The value column has no declared type, so SQLite keeps each value exactly as bound (no affinity
// conversion). Floats are stored as REAL, which holds every float exactly and stays readable in the
// sqlite3 shell; NaN, which SQLite cannot store as REAL, goes in as its 4 bit-pattern bytes.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/kvstore/cached_store.h"

struct sqlite3;

namespace platform::kvstore_detail {

struct SqliteCloser {
  void operator()(sqlite3* db) const;
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;

struct OpenedFile {
  enum class Outcome {
    Ready,        // db is open and rows hold every readable entry
    Damaged,      // the file is there but is not a readable store: set it aside
    Busy,         // another connection holds the file locked; waiting may cure it
    Unavailable,  // could not open for a reason moving the file would not cure (read-only, no memory)
  };
  Outcome outcome = Outcome::Unavailable;
  std::string reason;         // for Damaged / Busy / Unavailable
  bool file_existed = false;  // the file was there before this open (so it may hold entries)
  SqliteDb db;
  std::vector<std::pair<std::string, Value>> rows;
  std::vector<std::string> skipped_rows;  // one line per entry that could not be decoded
};

// Opens or creates the file, checks it, makes sure the table exists and reads all entries. While
// reading it waits up to `busy_wait_ms` for another connection's lock; the connection it hands back
// waits only briefly, as a save must not stall the frame.
OpenedFile OpenStoreFile(const std::filesystem::path& file, int busy_wait_ms);

struct WriteResult {
  std::string error;          // empty on success
  bool file_damaged = false;  // the file turned bad under us; reopening will set it aside
};

// Writes `keys` (taken from `entries`) in one transaction. On failure the file is left as it was.
WriteResult WriteEntries(sqlite3* db, const std::unordered_map<std::string, Value>& entries,
                         const std::unordered_set<std::string>& keys);

}  // namespace platform::kvstore_detail
