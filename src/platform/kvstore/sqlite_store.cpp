// The SQLite-backed store: answers from the cache, writes pending keys at Save(), and decides what
// to do when the file is bad. The file format itself lives in sqlite_file.cpp.

#include <iostream>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/kvstore/cached_store.h"
#include "platform/kvstore/set_aside.h"
#include "platform/kvstore/sqlite_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using kvstore_detail::OpenedFile;

constexpr const char* kKeptInMemory = "values are kept in memory and the next save tries again";

class SqliteStore final : public kvstore_detail::CachedStore {
 public:
  SqliteStore(fs::path file, ErrorSink errors) : file_(std::move(file)), errors_(std::move(errors)) {
    Connect();
  }

  void Save() override {
    if (pending().empty()) return;
    // A store that could not open its file (folder missing rights, file busy) tries again here, so
    // a condition that has cleared since launch costs nothing.
    if (!db_ && !Connect()) return;
    const auto written = kvstore_detail::WriteEntries(db_.get(), entries(), pending());
    if (!written.error.empty()) {
      Report("key-value store: could not save " + std::to_string(pending().size()) +
             " pending value(s) to " + file_.string() + " (" + written.error +
             "); they stay pending and the next save tries again");
      // Something overwrote the file while we had it open; the next save reopens, which sets the
      // bad file aside.
      if (written.file_damaged) db_.reset();
      return;
    }
    ClearPending();
  }

 private:
  bool Connect() {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) {
      Report("key-value store: cannot create folder " + file_.parent_path().string() + " (" +
             ec.message() + "); " + kKeptInMemory);
      return false;
    }

    OpenedFile opened = kvstore_detail::OpenStoreFile(file_);
    if (opened.outcome == OpenedFile::Outcome::Damaged) {
      opened.db.reset();  // let go of the file before renaming it
      const auto aside = kvstore_detail::SetAside(file_);
      if (!aside.moved_to) {
        Report("key-value store: " + file_.string() + " is damaged (" + opened.reason +
               ") and could not be moved aside (" + aside.error + "); " + kKeptInMemory);
        return false;
      }
      Report("key-value store: " + file_.string() + " is damaged (" + opened.reason + "); moved it to " +
             aside.moved_to->string() + " and started a fresh store");
      // Values this run already holds must reach the fresh file, not only the unsaved ones.
      MarkAllPending();
      opened = kvstore_detail::OpenStoreFile(file_);
    }
    if (opened.outcome != OpenedFile::Outcome::Ready) {
      Report("key-value store: cannot open " + file_.string() + " (" + opened.reason + "); " +
             kKeptInMemory);
      return false;
    }

    for (const std::string& skipped : opened.skipped_rows) {
      Report("key-value store: " + file_.string() + ": ignored unreadable entry " + skipped +
             "; it stays in the file until the key is written again");
    }
    for (auto& [key, value] : opened.rows) AdoptStored(std::move(key), std::move(value));
    db_ = std::move(opened.db);
    return true;
  }

  void Report(const std::string& line) const {
    // An error must never vanish: without a sink it goes to the process's error stream.
    if (errors_) {
      errors_(line);
    } else {
      std::cerr << line << '\n';
    }
  }

  fs::path file_;
  ErrorSink errors_;
  kvstore_detail::SqliteDb db_;
};

}  // namespace

std::unique_ptr<KeyValueStore> OpenSqliteStore(const fs::path& file, ErrorSink errors) {
  return std::make_unique<SqliteStore>(file, std::move(errors));
}

}  // namespace platform
