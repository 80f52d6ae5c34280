#pragma once
// The log kept in a file for a game started from a desktop menu, whose standard error nobody
// reads: every line with its time (UTC) and level. The file is kept to a bounded size: past the
// limit it becomes "<name>.1" (the previous one dropped) and a fresh file starts.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/log.h"

namespace app {

class LogFile {
 public:
  static constexpr std::uintmax_t kDefaultLimit = 1024 * 1024;
  // Null with a reason when the folder cannot be made or the file cannot be opened.
  static std::unique_ptr<LogFile> Open(const std::filesystem::path& file, std::uintmax_t limit, std::string* error);
  const std::filesystem::path& path() const { return path_; }

  // "2027-01-03T10:30:00.123Z warning text"
  static std::string Format(const engine::LogLine& line);

 private:
  LogFile(std::filesystem::path file, std::uintmax_t limit);
  void write(const engine::LogLine& line);
  bool openFresh();

  std::filesystem::path path_;
  std::uintmax_t limit_;
  std::uintmax_t size_ = 0;
  std::ofstream out_;
  engine::LogSinkHandle sink_;
};

// The log file of a desktop run in the state folder, announced on its first line; a file that
// cannot be kept costs one line on standard error and nothing else.
std::unique_ptr<LogFile> OpenGameLogFile();

}  // namespace app
