/*
 * Turns each engine log line into one stamped line of text and appends it to a file of bounded
 * size. Opening the log prepares the folder and picks up the existing size; from then on the sink
 * hands lines to the writer, which swaps files before a line would pass the limit.
 */
#include "app/log_file.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "platform/app/user_folders.h"

namespace app {

namespace fs = std::filesystem;

std::string LogFile::Format(const engine::LogLine& line) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const long millis =
      static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[96];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return std::string(stamp) + " " + engine::LevelName(line.level) + " " + line.text + "\n";
}

// The sink captures `this`, so the object must stay at one address; Open() hands it out by
// pointer.
LogFile::LogFile(fs::path file, std::uintmax_t limit)
    : path_(std::move(file)), limit_(limit), sink_([this](const engine::LogLine& l) { write(l); }) {}

std::unique_ptr<LogFile> LogFile::Open(const fs::path& file, std::uintmax_t limit, std::string* error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    *error = "cannot make the folder " + file.parent_path().string() + ": " + ec.message();
    return nullptr;
  }
  std::unique_ptr<LogFile> log(new LogFile(file, limit));
  // A run goes on where the last one stopped; the limit holds across runs.
  log->size_ = fs::exists(file, ec) ? fs::file_size(file, ec) : 0;
  // A failed file_size gives the largest uintmax_t, which would wrap in write()'s sum.
  if (ec) log->size_ = 0;
  log->out_.open(file, std::ios::app | std::ios::binary);
  if (!log->out_) {
    *error = "cannot open " + file.string() + " for writing";
    return nullptr;
  }
  return log;
}

bool LogFile::openFresh() {
  // The stream must be closed first: open() fails on one still open.
  out_.close();
  std::error_code ec;
  fs::path old = path_;
  old += ".1";
  fs::rename(path_, old, ec);  // replaces the older one
  out_.open(path_, std::ios::trunc | std::ios::binary);
  size_ = 0;
  return static_cast<bool>(out_);
}

void LogFile::write(const engine::LogLine& line) {
  const std::string text = Format(line);
  // With a limit of 100 and 90 bytes written, 10 more still fit and 11 start a fresh file. An
  // empty file takes even an overlong line.
  if (size_ > 0 && size_ + text.size() > limit_ && !openFresh()) return;
  if (!out_) return;
  out_ << text;
  // Flushed per line, so a crash loses little.
  out_.flush();
  size_ += text.size();
}

std::unique_ptr<LogFile> OpenGameLogFile() {
  std::string error;
  auto log = LogFile::Open(platform::Application::stateFolder() / "kelvora.log", LogFile::kDefaultLimit, &error);
  if (!log) {
    std::cerr << "kelvora: no log file: " << error << "\n";
    return nullptr;
  }
  engine::Log::Info("the log of this run is kept in " + log->path().string());
  return log;
}

}  // namespace app
