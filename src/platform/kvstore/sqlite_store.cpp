// The SQLite-backed store: answers from the cache, writes pending keys at Save(), and decides what
// to do when the file is bad. The file format itself lives in sqlite_file.cpp.

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/kvstore/cached_store.h"
#include "platform/kvstore/set_aside.h"
#include "platform/kvstore/sqlite_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using kvstore_detail::OpenedFile;

constexpr const char* kKeptInMemory = "values are kept in memory and the next save tries again";

// How long a save may wait for another connection; a save stalls the frame.
constexpr int kSaveWaitMs = 200;

class SqliteStore final : public kvstore_detail::CachedStore {
 public:
  SqliteStore(fs::path file, ErrorSink errors, std::chrono::milliseconds read_patience)
      : file_(std::move(file)), errors_(std::move(errors)) {
    Connect(read_patience);
  }

  void Save() override {
    if (pending().empty()) return;
    if (unread_) {
      // This run's values were made without what the file holds (the first-run defaults, for one):
      // writing them would put them over the stored progress.
      Report("key-value store: not saving " + std::to_string(pending().size()) + " value(s) to " + file_.string() +
             ": it could not be read when the game started (" + unread_reason_ +
             "), and saving would write over what it holds; this run's values stay in memory only");
      return;
    }
    // A store that could not make its file (folder missing rights) tries again here, so a condition
    // that has cleared since launch costs nothing.
    if (!db_ && !Connect(std::chrono::milliseconds(kSaveWaitMs))) return;
    const auto written = kvstore_detail::WriteEntries(db_.get(), entries(), pending());
    if (!written.error.empty()) {
      Report("key-value store: could not save " + std::to_string(pending().size()) + " pending value(s) to " +
             file_.string() + " (" + written.error + "); they stay pending and the next save tries again");
      // Something overwrote the file while we had it open; the next save reopens, which sets the
      // bad file aside.
      if (written.file_damaged) db_.reset();
      return;
    }
    ClearPending();
  }

 private:
  // Opens the file, waiting up to `patience` for another connection that holds it locked.
  OpenedFile OpenWaiting(std::chrono::milliseconds patience) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + patience;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      OpenedFile opened = kvstore_detail::OpenStoreFile(file_, static_cast<int>(std::max<int64_t>(left.count(), 0)));
      // SQLite's own wait gives up early in some cases (a lock that would deadlock, a journal to
      // roll back under a reader), so the whole open is tried again until the time is up.
      if (opened.outcome != OpenedFile::Outcome::Busy || Clock::now() >= deadline) return opened;
      std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(50), deadline - Clock::now()));
    }
  }

  bool Connect(std::chrono::milliseconds patience) {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) {
      Report("key-value store: cannot create folder " + file_.parent_path().string() + " (" + ec.message() + "); " +
             kKeptInMemory);
      return false;
    }

    OpenedFile opened = OpenWaiting(patience);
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
      opened = OpenWaiting(patience);
    }
    if (opened.outcome != OpenedFile::Outcome::Ready && opened.file_existed && !connected_once_) {
      // A file that is there but could not be read is not an empty store: taking it for one is how
      // the first-run defaults would reach it. This run leaves it alone.
      unread_ = true;
      unread_reason_ = opened.reason;
      Report("key-value store: cannot read " + file_.string() + " (" + opened.reason +
             "); this run starts "
             "without its values and saves nothing to it, so what it holds stays as it is");
      return false;
    }
    if (opened.outcome != OpenedFile::Outcome::Ready) {
      Report("key-value store: cannot open " + file_.string() + " (" + opened.reason + "); " + kKeptInMemory);
      return false;
    }

    for (const std::string& skipped : opened.skipped_rows) {
      Report("key-value store: " + file_.string() + ": ignored unreadable entry " + skipped +
             "; it stays in the file until the key is written again");
    }
    for (auto& [key, value] : opened.rows) AdoptStored(std::move(key), std::move(value));
    db_ = std::move(opened.db);
    connected_once_ = true;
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
  bool connected_once_ = false;  // the cache holds what the file held (or there was no file)
  bool unread_ = false;          // a file was there before this run could read it: never write it
  std::string unread_reason_;
};

}  // namespace

std::unique_ptr<KeyValueStore> OpenSqliteStore(const fs::path& file, ErrorSink errors,
                                               std::chrono::milliseconds read_patience) {
  return std::make_unique<SqliteStore>(file, std::move(errors), read_patience);
}

}  // namespace platform
