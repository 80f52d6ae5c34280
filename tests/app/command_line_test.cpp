// Both executables' command lines, read in-process: what each option sets, and that a bad value
// gets the same refusal from either program.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/desktop_options.h"
#include "app/headless/headless_options.h"

namespace {

// Feeds argument lists to the two option parsers and checks the status they return, what they
// write and the options they fill in. The tests call the parsers through Headless or Desktop,
// which name the program and pass on to Run; Run builds the argument array and gathers the results
// in an Outcome. Parsing writes into an options object the caller supplies, so every table row
// makes new ones and sees defaults as well as changes. A refusal is expected to give status 2,
// help and version give 0, and an accepted line gives no status at all.
struct Outcome {
  // Empty when the arguments were accepted and the program may go on; a number is the status to
  // exit with at once.
  std::optional<int> status;
  std::string out;
  std::string err;
};

// Options and Parse are both deduced from the call, so one body serves both parsers as long as
// they take count, array, options, output and error stream in this order.
template <class Options, class Parse>
Outcome Run(Parse parse, const std::string& program, const std::vector<std::string>& args, Options& options) {
  // The array only borrows the characters of program and args, which both outlive the call. The
  // program's name comes first, so {"--seed", "-1"} gives a count of 3. No null pointer follows
  // the last argument: the count alone marks the end.
  std::vector<const char*> argv{program.c_str()};
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  Outcome o;
  o.status = parse(static_cast<int>(argv.size()), argv.data(), options, out, err);
  o.out = out.str();
  o.err = err.str();
  return o;
}

Outcome Headless(const std::vector<std::string>& args, app::HeadlessOptions& options) {
  return Run(app::ParseHeadlessOptions, "kelvora-headless", args, options);
}
Outcome Desktop(const std::vector<std::string>& args, app::DesktopOptions& options) {
  return Run(app::ParseDesktopOptions, "kelvora", args, options);
}

// Refused by both programs, with the same words after the program's name.
TEST(CommandLine, BadValuesAreRefusedAlikeByBoth) {
  struct Case {
    std::vector<std::string> args;
    // Looked for anywhere in the error text, so a row may quote just the part that matters to it.
    std::string refusal;
  };
  // 18446744073709551615 is 2^64 - 1, so the value ending in 616 is the first one too large. An
  // empty value and a missing value are separate rows, since the first is still an argument of its
  // own.
  const std::vector<Case> cases = {
      {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"-1\""},
      {{"--seed", "12abc"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"12abc\""},
      {{"--seed", "0x10"}, "not \"0x10\""},
      {{"--seed", "18446744073709551616"}, "not \"18446744073709551616\""},
      {{"--seed", ""}, "--seed needs a whole number"},
      {{"--seed"}, "--seed"},
      {{"--data-dir"}, "--data-dir"},
      {{"--scene"}, "--scene"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"stray"}, "unexpected argument stray"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    app::HeadlessOptions h;
    app::DesktopOptions d;
    const Outcome headless = Headless(c.args, h);
    const Outcome desktop = Desktop(c.args, d);
    // An empty status never equals 2, so a parser that accepts the bad value fails here too.
    EXPECT_EQ(headless.status, 2);
    EXPECT_EQ(desktop.status, 2);
    // Only the headless text is held against the table; the desktop text is covered by the
    // comparison with it at the end of the loop.
    EXPECT_NE(headless.err.find(c.refusal), std::string::npos) << headless.err;
    // A reverse search starting at 0 can match only at the very start, which makes this a prefix
    // test. It has to stop the test on failure, because the cut below relies on a space being
    // found; substr throws when given npos.
    ASSERT_EQ(headless.err.rfind("kelvora-headless: ", 0), 0u) << headless.err;
    ASSERT_EQ(desktop.err.rfind("kelvora: ", 0), 0u) << desktop.err;
    // Cutting at the first space drops the program's name: "kelvora: unknown option --bogus" and
    // its headless twin both become " unknown option --bogus".
    EXPECT_EQ(headless.err.substr(headless.err.find(' ')), desktop.err.substr(desktop.err.find(' ')))
        << "the refusal differs between the programs";
  }
}

TEST(CommandLine, SharedOptionsMeanTheSameInBoth) {
  // The switch --memory-store stands between options that take a value, so a parser that gave it
  // the next argument would lose --promotion-server.
  const std::vector<std::string> args = {"--data-dir",
                                         "/tmp/saves",
                                         "--scene",
                                         "main game",
                                         "--seed",
                                         "18446744073709551615",
                                         "--memory-store",
                                         "--promotion-server",
                                         "https://promo.example/",
                                         "--geolocation-url",
                                         "https://geo.example/json",
                                         "--geolocation-key",
                                         "k",
                                         "--ca-file",
                                         "/ca.pem"};
  app::HeadlessOptions h;
  app::DesktopOptions d;
  ASSERT_EQ(Headless(args, h).status, std::nullopt);
  ASSERT_EQ(Desktop(args, d).status, std::nullopt);
  // Both option types hold the common settings in a member called game, so one set of checks runs
  // over the two of them by pointer.
  for (const app::AppOptions* game : {&h.game, &d.game}) {
    EXPECT_EQ(game->dataDir, "/tmp/saves");
    EXPECT_EQ(game->startScene, "main game");
    EXPECT_EQ(game->seed, 18446744073709551615u);
    EXPECT_TRUE(game->memoryStore);
    EXPECT_EQ(game->promotionServer, "https://promo.example/");
    EXPECT_EQ(game->geolocationUrl, "https://geo.example/json");
    EXPECT_EQ(game->geolocationKey, "k");
    EXPECT_EQ(game->caFile, "/ca.pem");
  }
}

TEST(CommandLine, HeadlessOptions) {
  struct Case {
    std::vector<std::string> args;
    // Called only after the row's arguments were accepted; it looks just at the fields the row is
    // about.
    std::function<void(const app::HeadlessOptions&)> check;
  };
  // Besides plain values, the rows fix three rules: 0 is a valid seed, the last of two --seed
  // options wins (5 then 9 gives 9), and a value may be joined to its option with an equals sign.
  const std::vector<Case> cases = {
      {{},
       [](const app::HeadlessOptions& o) {
         EXPECT_EQ(o.game.seed, 1u) << "headless runs repeat unless asked otherwise";
         EXPECT_EQ(o.script, "-");
         EXPECT_FALSE(o.echoLog);
         EXPECT_FALSE(o.game.memoryStore);
         EXPECT_TRUE(o.game.startScene.empty());
       }},
      {{"--seed", "0"}, [](const app::HeadlessOptions& o) { EXPECT_EQ(o.game.seed, 0u); }},
      {{"--seed", "5", "--seed", "9"}, [](const app::HeadlessOptions& o) { EXPECT_EQ(o.game.seed, 9u); }},
      {{"--script", "-"}, [](const app::HeadlessOptions& o) { EXPECT_EQ(o.script, "-"); }},
      {{"--script", "run.txt", "--log"},
       [](const app::HeadlessOptions& o) {
         EXPECT_EQ(o.script, "run.txt");
         EXPECT_TRUE(o.echoLog);
       }},
      {{"--scene=menu"}, [](const app::HeadlessOptions& o) { EXPECT_EQ(o.game.startScene, "menu"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    app::HeadlessOptions options;
    const Outcome o = Headless(c.args, options);
    // Stops at a refused row, with the parser's own message, rather than checking options that
    // were never completely read.
    ASSERT_EQ(o.status, std::nullopt) << o.err;
    c.check(options);
  }
}

TEST(CommandLine, DesktopOptions) {
  struct Case {
    std::vector<std::string> args;
    std::function<void(const app::DesktopOptions&)> check;
  };
  // The size rows take in both inclusive limits, 64 and 8192, and a capital X as the separator;
  // one frame is the smallest count allowed.
  const std::vector<Case> cases = {
      {{},
       [](const app::DesktopOptions& o) {
         EXPECT_EQ(o.game.seed, std::nullopt) << "a played game is not repeatable unless asked";
         EXPECT_EQ(o.width, 1280);
         EXPECT_EQ(o.height, 720);
         EXPECT_EQ(o.frames, 90);
         EXPECT_TRUE(o.screenshot.empty());
         EXPECT_TRUE(o.script.empty());
         EXPECT_FALSE(o.fullscreen);
         EXPECT_FALSE(o.echoLog) << "the terminal stays quiet unless asked";
       }},
      {{"--fullscreen"}, [](const app::DesktopOptions& o) { EXPECT_TRUE(o.fullscreen); }},
      {{"--log"}, [](const app::DesktopOptions& o) { EXPECT_TRUE(o.echoLog); }},
      {{"--size", "800X600"},
       [](const app::DesktopOptions& o) {
         EXPECT_EQ(o.width, 800);
         EXPECT_EQ(o.height, 600);
       }},
      {{"--size", "64x8192"},
       [](const app::DesktopOptions& o) {
         EXPECT_EQ(o.width, 64);
         EXPECT_EQ(o.height, 8192);
       }},
      {{"--screenshot", "shot.png", "--frames", "1", "--script", "stage.txt"},
       [](const app::DesktopOptions& o) {
         EXPECT_EQ(o.screenshot, "shot.png");
         EXPECT_EQ(o.frames, 1);
         EXPECT_EQ(o.script, "stage.txt");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    app::DesktopOptions options;
    const Outcome o = Desktop(c.args, options);
    ASSERT_EQ(o.status, std::nullopt) << o.err;
    c.check(options);
  }
}

TEST(CommandLine, EachProgramRefusesTheOthersOptionsAndBadDesktopValues) {
  struct Case {
    // Chooses which parser gets the row; the other program's options object stays unused.
    bool desktop;
    std::vector<std::string> args;
    std::string refusal;
  };
  // The numbers lie one step outside the limits: 63 and 8193 for a side, 0 and 1000001 for the
  // frames. The remaining rows are malformed text, such as a third dimension or trailing letters.
  const std::vector<Case> cases = {
      {false, {"--size", "800x600"}, "unknown option --size"},
      {false, {"--screenshot", "a.png"}, "unknown option --screenshot"},
      {false, {"--fullscreen"}, "unknown option --fullscreen"},
      {true, {"--size", "63x600"}, "--size needs WIDTHxHEIGHT, e.g. 1280x720 (64 to 8192 each), not \"63x600\""},
      {true, {"--size", "800x8193"}, "not \"800x8193\""},
      {true, {"--size", "800"}, "not \"800\""},
      {true, {"--size", "800x600x2"}, "not \"800x600x2\""},
      {true, {"--size", "-800x600"}, "not \"-800x600\""},
      {true, {"--frames", "0"}, "--frames needs a whole number from 1 to 1000000, not \"0\""},
      {true, {"--frames", "1000001"}, "not \"1000001\""},
      {true, {"--frames", "9x"}, "not \"9x\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    app::HeadlessOptions h;
    app::DesktopOptions d;
    const Outcome o = c.desktop ? Desktop(c.args, d) : Headless(c.args, h);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(c.refusal), std::string::npos) << o.err;
  }
}

TEST(CommandLine, HelpListsEveryOptionAndExitsCleanly) {
  app::HeadlessOptions h;
  // The long spelling is tried on this program and the short -h on the desktop one.
  const Outcome headless = Headless({"--help"}, h);
  EXPECT_EQ(headless.status, 0);
  for (const char* option : {"--data-dir", "--scene", "--script", "--seed", "--memory-store", "--log"})
    EXPECT_NE(headless.out.find(option), std::string::npos) << option;
  app::DesktopOptions d;
  const Outcome desktop = Desktop({"-h"}, d);
  EXPECT_EQ(desktop.status, 0);
  for (const char* option :
       {"--data-dir", "--scene", "--seed", "--memory-store", "--size", "--script", "--screenshot", "--frames", "--log"})
    EXPECT_NE(desktop.out.find(option), std::string::npos) << option;
}

// The man pages and the packages carry the same version, taken from the build's project.
TEST(CommandLine, VersionNamesTheProgramAndTheProjectVersionAndRunsNothing) {
  app::HeadlessOptions h;
  // The version request comes after an ordinary option, so it must win even when something else
  // has been read first.
  const Outcome headless = Headless({"--scene", "main game", "--version"}, h);
  EXPECT_EQ(headless.status, 0);
  // Compared whole, so an extra line or a missing line break fails as well.
  EXPECT_EQ(headless.out, std::string("kelvora-headless ") + KEL_PROJECT_VERSION + "\n");
  EXPECT_TRUE(headless.err.empty());
  app::DesktopOptions d;
  const Outcome desktop = Desktop({"--version"}, d);
  EXPECT_EQ(desktop.status, 0);
  EXPECT_EQ(desktop.out, std::string("kelvora ") + KEL_PROJECT_VERSION + "\n");
}

}  // namespace
