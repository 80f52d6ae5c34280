#pragma once
// The headless game's script: one command per line, '#' starts a comment. Each `print` writes one
// JSON line to the output; errors name the script line, the run goes on, and the runner remembers
// that it failed so the executable exits non-zero at the end.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"

namespace app {

struct ScriptError {
  std::string message;
};

class ScriptRunner {
 public:
  struct Args {
    std::vector<std::string> words;  // the words after the verb (quotes group words)
    std::string rest;                // everything after the verb, as written
    size_t size() const { return words.size(); }
    const std::string& operator[](size_t i) const { return words.at(i); }
  };
  using Handler = std::function<void(ScriptRunner&, const Args&)>;

  ScriptRunner(engine::Engine& engine, std::ostream& out, std::ostream& err);

  // Later features add their verbs here (stick, drag, autoplay, ...).
  void addVerb(const std::string& verb, const std::string& usage, Handler handler);

  // Runs one line; false when it was an error (already reported).
  bool runLine(const std::string& line, int lineNumber);
  // Runs every line; returns the number of failed lines. A line longer than kMaxLineBytes is an
  // error of its own and is skipped.
  int run(std::istream& in);
  static constexpr size_t kMaxLineBytes = 64 * 1024;
  int failures() const { return failures_; }

  // Helpers for verbs.
  engine::Engine& engine() { return engine_; }
  void advanceFrames(long frames);
  void emit(const nlohmann::json& line);
  engine::Node* object(const std::string& path) const;             // throws ScriptError when missing
  static float number(const std::string& word, const char* what);  // throws ScriptError
  static long integer(const std::string& word, const char* what);
  static void expectCount(const Args& args, size_t count, const std::string& usage);
  // Later features add what `print` can show (print transform, print interactable, ...).
  void addPrinter(const std::string& what, Handler printer) { printers_[what] = std::move(printer); }
  // Called after every frame the script advances (the autopilot watches the game through it).
  void addFrameObserver(std::function<void()> observer) { observers_.push_back(std::move(observer)); }
  // How a frame of `dt` seconds is advanced: by default the engine's Frame; the desktop benchmark
  // runs the autopilot through a window's frames instead.
  void setFrameStep(std::function<void(float dt)> step) { step_ = std::move(step); }

 private:
  void registerCoreVerbs();
  void print(const Args& args);

  struct Verb {
    std::string usage;
    Handler handler;
  };
  engine::Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, Verb> verbs_;
  std::map<std::string, Handler> printers_;
  std::vector<std::function<void()>> observers_;
  std::function<void(float)> step_;
  engine::LogCapture log_;
  int failures_ = 0;
};

// Splits a line into words; double quotes group words ("main game"), backslash escapes a quote.
std::vector<std::string> SplitWords(const std::string& text);

}  // namespace app
