#pragma once
// The command line of both executables, on CLI11: the same option words, the same checks and the
// same error lines whichever program reads them. An executable declares each of its options in
// one line (cli.text("--scene", options.startScene, "NAME", "...")), then calls parse.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace app {

class CommandLine {
 public:
  // `program` names the executable in error lines; `summary` opens --help.
  CommandLine(std::string program, const std::string& summary);
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // An option with a value taken as it is. `valueName` shows in --help ("DIR", "FILE").
  void text(const std::string& name, std::string& into, const std::string& valueName, const std::string& help);
  void path(const std::string& name, std::filesystem::path& into, const std::string& valueName, const std::string& help);
  // An option without a value.
  void flag(const std::string& name, bool& into, const std::string& help);
  // A whole number in decimal digits from `min` to `max`; anything else ("-1", "12abc", "0x10",
  // a number too large) is refused, naming the range.
  void wholeNumber(const std::string& name, std::uint64_t min, std::uint64_t max,
                   std::function<void(std::uint64_t)> store, const std::string& help);
  void wholeNumber(const std::string& name, std::optional<std::uint64_t>& into, std::uint64_t min, std::uint64_t max,
                   const std::string& help);
  void wholeNumber(const std::string& name, long long& into, long long min, long long max, const std::string& help);
  // WIDTHxHEIGHT, each from `min` to `max`.
  void dimensions(const std::string& name, int& width, int& height, int min, int max, const std::string& help);

  // --version: writes "<program> <text>" and exits with 0.
  void version(const std::string& text);

  // Reads the arguments. Returns nothing when the program should go on; otherwise the status to
  // exit with: 0 after --help or --version (written to `out`), 2 for a bad command line (one line to `err`).
  std::optional<int> parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

  static constexpr int kBadCommandLine = 2;

 private:
  std::string program_;
  std::unique_ptr<CLI::App> cli_;
};

}  // namespace app
