#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/core/clean_text.h"

namespace engine {
namespace {

struct Sinks {
  std::map<int, LogSink> byId;
  int nextId = 1;
  bool echo = true;
};

Sinks& sinks() {
  static Sinks s;
  return s;
}

void write(LogLevel level, const std::string& raw) {
  // Log lines carry text from servers, saves and damaged files: each one is a single line of
  // valid UTF-8, and long enough for any message but not for a whole reply.
  const std::string text = CleanText(raw, 4000);
  Sinks& s = sinks();
  if (s.echo) {
    const char* mark = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", mark, text.c_str());
  }
  const LogLine line{level, text};
  // Copy so a sink may register or remove sinks while being called.
  auto copy = s.byId;
  for (auto& [id, sink] : copy) sink(line);
}

}  // namespace

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Info: break;
  }
  return "info";
}

void Log::Info(const std::string& text) { write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { write(LogLevel::Error, text); }

LogSinkHandle::LogSinkHandle(LogSink sink) : id_(sinks().nextId++) { sinks().byId[id_] = std::move(sink); }
LogSinkHandle::~LogSinkHandle() { sinks().byId.erase(id_); }

LogCapture::LogCapture() : handle_([this](const LogLine& l) { lines_.push_back(l); }) {}

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

int LogCapture::count(const std::string& text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

std::vector<LogLine> LogCapture::takeNew() {
  std::vector<LogLine> out(lines_.begin() + static_cast<long>(taken_), lines_.end());
  taken_ = lines_.size();
  return out;
}

void SetLogEcho(bool echo) { sinks().echo = echo; }

}  // namespace engine
