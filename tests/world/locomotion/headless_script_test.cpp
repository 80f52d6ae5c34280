// The headless game driven by a script: the stick verb walks the mother, print transform shows it,
// and bad input verbs are errors that name the problem.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "support/headless_run.h"

namespace {

// Runs the headless game binary on a text script and checks what it prints and how it exits. A
// shared opening script brings the game to the point where the player can be moved, and each test
// appends its own verbs to it. JSON lines from the output are parsed for measurements, while the
// error text and exit code show which verbs were refused.
struct HeadlessRun {
  int exitCode = -1;
  std::vector<nlohmann::json> lines;
  std::string errors;
};

// Output lines that do not start with a brace are dropped. Parsing does not throw: a malformed
// JSON line is kept as a discarded value, so it still counts towards the number of lines.
HeadlessRun RunHeadless(const std::string& script) {
  const auto raw = testing_support::RunHeadless(KEL_HEADLESS_BIN, script, "--memory-store");
  HeadlessRun run{raw.exitCode, {}, raw.errors};
  for (const std::string& line : raw.lines)
    if (!line.empty() && line[0] == '{') run.lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return run;
}

// The text ends with a newline, so a test can append its first verb directly.
const char* kToThePlayer = R"(pref set selected int 2
load "main game"
frames 2
tap Canvas/InstructionPanel/Card/ins_ok
seconds 12
tap Canvas/DialogueBar/OK
frames 2
)";

TEST(HeadlessLocomotion, StickWalksTheMotherAndPrintTransformShowsIt) {
  const HeadlessRun run =
      RunHeadless(std::string(kToThePlayer) + "print transform Mother\nstick 1 0\nseconds 2\nprint transform Mother\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // One line per print is expected; any further JSON output would shift the before and after
  // readings.
  ASSERT_EQ(run.lines.size(), 2u) << run.errors;
  const auto& before = run.lines[0];
  const auto& after = run.lines[1];
  EXPECT_EQ(after["path"], "Mother");
  ASSERT_EQ(after["position"].size(), 3u);
  ASSERT_EQ(after["rotation"].size(), 3u);
  const float dx = after["position"][0].get<float>() - before["position"][0].get<float>();
  const float dz = after["position"][2].get<float>() - before["position"][2].get<float>();
  // Two seconds at 2 units per second, less the first moments of speeding up.
  EXPECT_NEAR(std::hypot(dx, dz), 3.7f, 0.3f);
  EXPECT_NEAR(after["position"][1].get<float>(), before["position"][1].get<float>(), 0.02f);
}

TEST(HeadlessLocomotion, BadInputVerbsNameTheProblem) {
  struct Case {
    const char* line;
    const char* says;
  };
  std::string script = kToThePlayer;
  // The cases cover a missing argument, a non-number on either axis, a value out of range, a wrong
  // key action, an unknown key and a missing object.
  const std::vector<Case> cases = {{"stick 0", "usage: stick X Y"},
                                   {"stick 0 up", "Y must be a number"},
                                   {"stick 0 3", "from -1 to 1"},
                                   {"pad x 0", "X must be a number"},
                                   {"key press space", "usage: key down|up NAME"},
                                   {"key down hyperspace", "unknown key \"hyperspace\""},
                                   {"print transform Nobody", "no object at \"Nobody\""}};
  // All bad lines share one run, so finding every message also shows that the script carries on
  // after a failed line.
  for (const Case& c : cases) script += std::string(c.line) + "\n";
  script += "key down space\nkey up space\npad 1 0\nframes 1\n";
  const HeadlessRun run = RunHeadless(script);
  EXPECT_NE(run.exitCode, 0) << "a failed line fails the run";
  for (const Case& c : cases) EXPECT_NE(run.errors.find(c.says), std::string::npos) << c.line << "\n" << run.errors;
  long errorLines = 0;
  // The search resumes one character past each hit, so each marker is counted once. Seven bad
  // lines must give exactly seven, leaving none for the valid verbs at the end.
  for (size_t at = run.errors.find("error: "); at != std::string::npos; at = run.errors.find("error: ", at + 1))
    ++errorLines;
  EXPECT_EQ(errorLines, static_cast<long>(cases.size())) << "the good lines ran clean:\n" << run.errors;
}

}  // namespace
