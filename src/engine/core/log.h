#pragma once
// The debug log: single plain lines, each ordinary, a warning or an error. Lines go to every sink;
// the default sink writes to stderr, tests attach a LogCapture to read what was written. Every line
// is cleaned on its way in (see clean_text.h): text from a server or a damaged file cannot break it.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// "info", "warning" or "error", as a log file writes them.
const char* LevelName(LogLevel level);

using LogSink = std::function<void(const LogLine&)>;

namespace Log {
void Info(const std::string& text);
// Something is off but the game carries on as it should (a setting back at its default).
void Warning(const std::string& text);
void Error(const std::string& text);
}  // namespace Log

// Registers a sink for the lifetime of the returned handle.
class LogSinkHandle {
 public:
  explicit LogSinkHandle(LogSink sink);
  ~LogSinkHandle();
  LogSinkHandle(const LogSinkHandle&) = delete;
  LogSinkHandle& operator=(const LogSinkHandle&) = delete;

 private:
  int id_;
};

// Collects every line written while it exists.
class LogCapture {
 public:
  LogCapture();
  const std::vector<LogLine>& lines() const { return lines_; }
  bool contains(const std::string& text) const;
  int count(const std::string& text) const;
  // Lines since the last call (the headless runner's `print log`).
  std::vector<LogLine> takeNew();
  void clear() {
    lines_.clear();
    taken_ = 0;
  }

 private:
  std::vector<LogLine> lines_;
  size_t taken_ = 0;
  LogSinkHandle handle_;
};

// The stderr echo can be silenced (tests, the headless runner's quiet mode).
void SetLogEcho(bool echo);

}  // namespace engine
