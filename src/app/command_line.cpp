/*
 * Wraps a CLI11 parser so that options are declared one by one and then read in a single parse.
 * The declaring methods keep references to the caller's variables, or a store function, so these
 * must still be usable when parse runs. Number and size options arrive as text and are checked by
 * ReadWhole and ReadDimensions; a refusal is thrown as a CLI11 error, which parse turns into one
 * error line and a status.
 */
#include "app/command_line.h"

#include <charconv>
#include <ostream>

#include <CLI/CLI.hpp>

namespace app {
namespace {

// Decimal digits only: CLI11's own conversion goes through strtoull, which wraps "-1" round to
// the largest value and reads "0x10" as hex.
std::optional<std::uint64_t> ReadWhole(const std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first non-digit and reports overflow as an error: "12abc" stops at
  // "a", short of the end, and 18446744073709551616 does not fit, so both are refused.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<std::pair<int, int>> ReadDimensions(const std::string& text, int min, int max) {
  // "1280x720" splits at 4 into "1280" and "720". Only the first x splits, so "1x2x3" leaves "2x3"
  // as the height, which ReadWhole refuses, as it does an empty side.
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return std::nullopt;
  const auto width = ReadWhole(text.substr(0, x));
  const auto height = ReadWhole(text.substr(x + 1));
  const auto within = [&](const std::optional<std::uint64_t>& v) {
    return v && *v >= static_cast<std::uint64_t>(min) && *v <= static_cast<std::uint64_t>(max);
  };
  if (!within(width) || !within(height)) return std::nullopt;
  // The range check above makes these casts lossless, as `max` is itself an int.
  return std::pair{static_cast<int>(*width), static_cast<int>(*height)};
}

}  // namespace

// The policy must be set before any option is declared, because CLI11 copies the defaults into an
// option when it is added. With it, "--seed 1 --seed 2" gives 2 instead of an error.
CommandLine::CommandLine(std::string program, const std::string& summary)
    : program_(std::move(program)), cli_(std::make_unique<CLI::App>(summary, program_)) {
  // As given last wins, as it always did.
  cli_->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

CommandLine::~CommandLine() = default;

void CommandLine::text(const std::string& name, std::string& into, const std::string& valueName, const std::string& help) {
  cli_->add_option(name, into, help)->type_name(valueName);
}

void CommandLine::path(const std::string& name, std::filesystem::path& into, const std::string& valueName,
                       const std::string& help) {
  cli_->add_option_function<std::string>(
          name, [&into](const std::string& v) { into = v; }, help)
      ->type_name(valueName);
}

void CommandLine::flag(const std::string& name, bool& into, const std::string& help) {
  cli_->add_flag(name, into, help);
}

void CommandLine::wholeNumber(const std::string& name, std::uint64_t min, std::uint64_t max,
                              std::function<void(std::uint64_t)> store, const std::string& help) {
  const std::string refusal = name + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  cli_->add_option_function<std::string>(
          name,
          [min, max, refusal, store = std::move(store)](const std::string& v) {
            const auto n = ReadWhole(v);
            if (!n || *n < min || *n > max) throw CLI::ValidationError(refusal + ", not \"" + v + "\"");
            store(*n);
          },
          help)
      ->type_name("N");
}

void CommandLine::wholeNumber(const std::string& name, std::optional<std::uint64_t>& into, std::uint64_t min,
                              std::uint64_t max, const std::string& help) {
  wholeNumber(
      name, min, max, [&into](std::uint64_t n) { into = n; }, help);
}

// The bounds must not be negative here: they are cast to unsigned, and ReadWhole takes no sign.
void CommandLine::wholeNumber(const std::string& name, long long& into, long long min, long long max,
                              const std::string& help) {
  wholeNumber(
      name, static_cast<std::uint64_t>(min), static_cast<std::uint64_t>(max),
      [&into](std::uint64_t n) { into = static_cast<long long>(n); }, help);
}

void CommandLine::dimensions(const std::string& name, int& width, int& height, int min, int max, const std::string& help) {
  const std::string refusal =
      name + " needs WIDTHxHEIGHT, e.g. 1280x720 (" + std::to_string(min) + " to " + std::to_string(max) + " each)";
  cli_->add_option_function<std::string>(
          name,
          [=, &width, &height](const std::string& v) {
            const auto size = ReadDimensions(v, min, max);
            if (!size) throw CLI::ValidationError(refusal + ", not \"" + v + "\"");
            // Both sides are stored only once the whole text has passed, so a refused size changes
            // neither.
            width = size->first;
            height = size->second;
          },
          help)
      ->type_name("WxH");
}

void CommandLine::version(const std::string& text) {
  cli_->set_version_flag("--version", program_ + " " + text, "print the version and exit");
}

std::optional<int> CommandLine::parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  // The order of the handlers matters: the help, version and extra-argument exceptions all derive
  // from ParseError, so that one has to come last.
  try {
    cli_->parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::CallForHelp&) {
    out << cli_->help();
    return 0;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << "\n";
    return 0;
  } catch (const CLI::ExtrasError& e) {
    const auto extras = cli_->remaining();
    if (extras.empty()) {
      err << program_ << ": " << e.what() << "\n";
      return kBadCommandLine;
    }
    // Only the first leftover is named: "--foo" is an unknown option, "level2" an unexpected
    // argument.
    const std::string& first = extras.front();
    err << program_ << ": " << (first.rfind('-', 0) == 0 ? "unknown option " : "unexpected argument ") << first
        << " (--help lists the options)\n";
    return kBadCommandLine;
  } catch (const CLI::ParseError& e) {
    err << program_ << ": " << e.what() << " (--help lists the options)\n";
    return kBadCommandLine;
  }
}

}  // namespace app
