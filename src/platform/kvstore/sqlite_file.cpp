#include "platform/kvstore/sqlite_file.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/lang/bit_cast.h"

namespace platform::kvstore_detail {

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

namespace {

// A Save blocks the frame, so another process holding the file (a tool reading it) may delay us
// only briefly; if it holds on longer, the save fails and its writes stay pending for the next one.
constexpr int kSaveBusyTimeoutMs = 200;

constexpr int kDiskInt = 0;
constexpr int kDiskFloat = 1;
constexpr int kDiskText = 2;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

Stmt Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  return Stmt(stmt);
}

std::string ErrorText(sqlite3* db) { return sqlite3_errmsg(db); }

OpenedFile::Outcome Classify(int code, bool file_existed) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      // Held, not damaged: the file must neither move aside nor be taken for empty.
      return OpenedFile::Outcome::Busy;
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT: return OpenedFile::Outcome::Unavailable;
    default:
      // Nothing to move aside when there was no file: the folder itself is the problem.
      return file_existed ? OpenedFile::Outcome::Damaged : OpenedFile::Outcome::Unavailable;
  }
}

OpenedFile Failed(OpenedFile::Outcome outcome, std::string reason, bool file_existed) {
  OpenedFile result;
  result.outcome = outcome;
  result.reason = std::move(reason);
  result.file_existed = file_existed;
  return result;
}

OpenedFile FailedBy(sqlite3* db, bool file_existed) {
  return Failed(Classify(sqlite3_extended_errcode(db), file_existed), ErrorText(db), file_existed);
}

// Runs a statement that may return rows, ignoring them. Returns the SQLite result code.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Reading every entry at open already trips over most damage, but not over pages no read visits
// (the free-page list a later save allocates from, the schema's other trees); the check finds
// those at open rather than in the middle of some Save. The store is small, so this is cheap.
// Also the first read of the file, so it is where a hot journal gets rolled back.
std::optional<OpenedFile> CheckIntegrity(sqlite3* db, bool file_existed) {
  Stmt check = Prepare(db, "PRAGMA quick_check");
  if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return FailedBy(db, file_existed);
  const std::string first = ColumnText(check.get(), 0);
  if (first != "ok") return Failed(OpenedFile::Outcome::Damaged, "integrity check: " + first, file_existed);
  return std::nullopt;
}

const char* StorageName(int storage) {
  switch (storage) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "a blob";
    default: return "a null";
  }
}

std::optional<Value> DecodeValue(sqlite3_stmt* row, int type) {
  const int storage = sqlite3_column_type(row, 2);
  switch (type) {
    case kDiskInt:
      if (storage == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
          return Value(static_cast<int32_t>(v));
        }
      }
      return std::nullopt;
    case kDiskFloat:
      if (storage == SQLITE_FLOAT) return Value(static_cast<float>(sqlite3_column_double(row, 2)));
      // Whole numbers typed into the sqlite3 shell arrive as integers.
      if (storage == SQLITE_INTEGER) return Value(static_cast<float>(sqlite3_column_int64(row, 2)));
      if (storage == SQLITE_BLOB && sqlite3_column_bytes(row, 2) == 4) {
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, 2));
        uint32_t bits = 0;
        for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[i];
        return Value(engine::bitCast<float>(bits));
      }
      return std::nullopt;
    case kDiskText:
      if (storage == SQLITE_TEXT) return Value(ColumnText(row, 2));
      return std::nullopt;
    default: return std::nullopt;
  }
}

int DiskType(const Value& value) {
  switch (TypeOfValue(value)) {
    case KeyValueStore::Type::Int: return kDiskInt;
    case KeyValueStore::Type::Float: return kDiskFloat;
    case KeyValueStore::Type::Text: return kDiskText;
  }
  return kDiskText;
}

int BindValue(sqlite3_stmt* stmt, int index, const Value& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return sqlite3_bind_int(stmt, index, *i);
  if (const auto* f = std::get_if<float>(&value)) {
    if (!std::isnan(*f)) return sqlite3_bind_double(stmt, index, static_cast<double>(*f));
    const uint32_t bits = engine::bitCast<uint32_t>(*f);
    const unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                    static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    return sqlite3_bind_blob(stmt, index, bytes, 4, SQLITE_TRANSIENT);
  }
  const auto& text = std::get<std::string>(value);
  return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

OpenedFile OpenStoreFile(const std::filesystem::path& file, int busy_wait_ms) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, ec));

  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteDb db(raw);
  if (opened != SQLITE_OK) {
    if (!db) return Failed(OpenedFile::Outcome::Unavailable, sqlite3_errstr(opened), existed);
    return FailedBy(db.get(), existed);
  }
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), busy_wait_ms);

  if (auto failed = CheckIntegrity(db.get(), existed)) return std::move(*failed);

  // Rollback journal with synchronous=FULL rather than WAL: between saves the whole store is the one
  // file (a copied or moved-aside file is complete; WAL would keep recent commits in "-wal" until a
  // checkpoint), saves are rare and small so WAL's speed buys nothing, and FULL makes a finished
  // Save survive power loss, which NORMAL does not promise in this journal mode. A process killed
  // mid-save leaves a hot journal that SQLite rolls back on the next open.
  // Switching the journal mode needs a moment of exclusive access; when a tool has the file open,
  // the next open will do it, and the file stays usable meanwhile.
  Exec(db.get(), "PRAGMA journal_mode=DELETE");
  if (Exec(db.get(), "PRAGMA synchronous=FULL") != SQLITE_OK) return FailedBy(db.get(), existed);
  if (Exec(db.get(),
           "CREATE TABLE IF NOT EXISTS prefs ("
           "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID") != SQLITE_OK) {
    return FailedBy(db.get(), existed);
  }

  Stmt select = Prepare(db.get(), "SELECT key, type, value FROM prefs");
  if (!select) {
    // A "prefs" table of some other shape: not a file this store can use.
    return Failed(OpenedFile::Outcome::Damaged, "unexpected table layout: " + ErrorText(db.get()), existed);
  }
  OpenedFile result;
  result.file_existed = existed;
  int step;
  while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string key = ColumnText(select.get(), 0);
    const int type = sqlite3_column_int(select.get(), 1);
    if (auto value = DecodeValue(select.get(), type)) {
      result.rows.emplace_back(std::move(key), std::move(*value));
    } else {
      result.skipped_rows.push_back("\"" + key + "\" (type " + std::to_string(type) + " with " +
                                    StorageName(sqlite3_column_type(select.get(), 2)) + " value)");
    }
  }
  if (step != SQLITE_DONE) return FailedBy(db.get(), existed);
  select.reset();

  sqlite3_busy_timeout(db.get(), kSaveBusyTimeoutMs);
  result.outcome = OpenedFile::Outcome::Ready;
  result.db = std::move(db);
  return result;
}

WriteResult WriteEntries(sqlite3* db, const std::unordered_map<std::string, Value>& entries,
                         const std::unordered_set<std::string>& keys) {
  std::string error;
  int code = SQLITE_OK;
  auto fail = [&] {
    error = ErrorText(db);
    code = sqlite3_extended_errcode(db);
  };
  if (Exec(db, "BEGIN IMMEDIATE") != SQLITE_OK) fail();
  Stmt insert;
  if (error.empty()) {
    insert = Prepare(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    if (!insert) fail();
  }
  for (auto it = keys.begin(); error.empty() && it != keys.end(); ++it) {
    const std::string& key = *it;
    const Value& value = entries.at(key);
    sqlite3_stmt* stmt = insert.get();
    if (sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK ||
        sqlite3_bind_int(stmt, 2, DiskType(value)) != SQLITE_OK || BindValue(stmt, 3, value) != SQLITE_OK ||
        sqlite3_step(stmt) != SQLITE_DONE) {
      fail();
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  insert.reset();

  if (error.empty() && Exec(db, "COMMIT") != SQLITE_OK) fail();
  // Some failures (disk full, I/O) end the transaction by themselves; roll back only if it is open.
  if (!error.empty() && !sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
  const int primary = code & 0xff;
  return {error, primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB};
}

}  // namespace platform::kvstore_detail
