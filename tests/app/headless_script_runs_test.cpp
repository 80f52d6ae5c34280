// kelvora-headless running long scripts: a line too long to keep is refused on its own and the
// lines after it run; one script plays level after level from the menu, whatever screen the
// level before ended on.
#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::HeadlessRun;

// Runs whole scripts through the headless program in one go and judges them by the exit code, the
// error text and the JSON lines printed. The fixture gives each test a home folder of its own and
// keeps the game's data in memory; linesWith picks the output lines of one kind by a key they
// hold. One test probes the limit on a script line's length, the other plays two levels in a row
// within the same run.
class HeadlessScriptRuns : public ::testing::Test {
 protected:
  HeadlessScriptRuns() { fs::create_directories(home_); }
  ~HeadlessScriptRuns() override { fs::remove_all(home_); }
  HeadlessRun run(const std::string& script) {
    const std::string env = "HOME='" + home_.string() + "' XDG_DATA_HOME='" + (home_ / "data").string() + "'";
    return testing_support::RunHeadless(KEL_HEADLESS_BIN, script, "--memory-store", env);
  }
  // The JSON lines of the output that hold `key`.
  static std::vector<json> linesWith(const HeadlessRun& r, const std::string& key) {
    std::vector<json> out;
    for (const auto& l : r.lines) {
      // Parsing without exceptions lets lines that are not JSON, or not objects, be passed over.
      const json j = json::parse(l, nullptr, false);
      if (j.is_object() && j.contains(key)) out.push_back(j);
    }
    return out;
  }
  const fs::path home_ = fs::path(testing::TempDir()) / ("script_runs_" + std::to_string(getpid()));
};

TEST_F(HeadlessScriptRuns, ALineTooLongIsRefusedByNumberAndTheNextLinesRun) {
  // The limit is 64 * 1024 = 65536 bytes, not counting the line break. "#" and 65536 spaces make
  // 65537 and are refused; "#" and 65535 spaces make exactly 65536 and pass as a comment.
  const struct {
    const char* what;
    std::string line;
    bool refused;
  } cases[] = {
      {"2 MB of one command's argument", "print text " + std::string(2 << 20, 'x'), true},
      {"2 MB without a line break at the end", std::string(2 << 20, '#'), true},
      {"just past the limit", "#" + std::string(64 * 1024, ' '), true},
      {"at the limit", "#" + std::string(64 * 1024 - 1, ' '), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // This row ends the script without a line break, so no second print can follow and one scene
    // line is expected instead of two.
    const bool last = c.what == std::string("2 MB without a line break at the end");
    const std::string script = "print scene\n" + c.line + (last ? "" : "\nprint scene\n");
    const HeadlessRun r = run(script);
    EXPECT_EQ(r.exitCode, c.refused ? 1 : 0) << r.errors.substr(0, 300);
    EXPECT_EQ(r.errors.find("error: line 2: longer than 65536 bytes; the line is skipped") != std::string::npos, c.refused)
        << r.errors.substr(0, 300);
    EXPECT_LT(r.errors.size(), 300u) << "the refused line is not quoted back";
    EXPECT_EQ(linesWith(r, "scene").size(), last ? 1u : 2u) << "the lines before and after it ran";
  }
}

TEST_F(HeadlessScriptRuns, AutoplayFromTheMenuGoesHomeFromTheResultScreenTheLevelBeforeEndedOn) {
  const struct {
    const char* what;
    std::string first;
    const char* firstOutcome;
  } cases[] = {
      {"after the completion screen", "autoplay 1 --from-menu\n", "complete"},
      // The launch screen sets the time limits: a short one is set once the menu is up.
      {"after the failure screen", "seconds 5\npref set time1 float 3\nautoplay 1 --from-menu\n", "failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const HeadlessRun r = run(c.first + "autoplay 2 --from-menu\nprint scene\n");
    const auto outcomes = linesWith(r, "outcome");
    ASSERT_EQ(outcomes.size(), 2u) << r.errors;
    EXPECT_EQ(outcomes[0]["outcome"], c.firstOutcome);
    EXPECT_EQ(outcomes[1]["outcome"], "complete") << r.errors;
    bool wentHome = false;
    // The taps of both levels are searched; one on the result card's Home button is enough.
    for (const auto& tap : linesWith(r, "button")) wentHome = wentHome || tap["button"] == "Canvas/Card/Home";
    EXPECT_TRUE(wentHome) << "by the screen's own button";
    EXPECT_EQ(r.errors.find("no \"menu\""), std::string::npos) << r.errors;
    // A failed first level leaves the exit code at 1 even though the second is completed.
    EXPECT_EQ(r.exitCode, c.firstOutcome == std::string("complete") ? 0 : 1) << r.errors;
  }
}

}  // namespace
