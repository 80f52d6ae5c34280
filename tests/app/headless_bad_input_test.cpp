// kelvora-headless facing bad input: a launch scene that cannot load is a failed start (status 2,
// one line); text that is not UTF-8 never breaks the JSON output; runaway waits and a failed
// autoplay are errors; --memory-store leaves no file anywhere.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::HeadlessRun;

// A private copy of the assets, so a test can damage one file.
class HeadlessBadInput : public ::testing::Test {
 protected:
  // Creating home_ also creates root_, which must exist before the assets can be copied into a
  // folder beneath it.
  HeadlessBadInput() {
    fs::create_directories(home_);
    fs::copy(KEL_ASSET_DIR, assets_, fs::copy_options::recursive);
  }
  ~HeadlessBadInput() override { fs::remove_all(root_); }

  // The default keeps the run's data in memory; a test that passes its own options replaces the
  // default and has to repeat --memory-store if it wants it.
  HeadlessRun run(const std::string& script, const std::string& options = "--memory-store") {
    // The user's folders point into the test's own, so nothing can land in the real ones.
    const std::string env = "HOME='" + home_.string() + "' XDG_DATA_HOME='" + (home_ / "data").string() +
                            "' KEL_ASSETS='" + assets_.string() + "'";
    return testing_support::RunHeadless(KEL_HEADLESS_BIN, script, options, env);
  }
  // Edits a scene of the private copy in place. The reading stream is a temporary, gone before the
  // same file is opened for writing. Nothing is put back, so a second call starts from what the
  // first one left.
  void damage(const std::string& scene, const std::function<void(json&)>& change) {
    const fs::path file = assets_ / "scenes" / scene;
    json doc = json::parse(std::ifstream(file));
    change(doc);
    std::ofstream(file) << doc.dump(1);
  }
  // The reference points into the document passed in, so assigning through it changes that
  // document. Throwing when there is no such component makes the test fail instead of running with
  // an undamaged scene.
  json& adController(json& launch) {
    for (auto& o : launch["objects"])
      for (auto& c : o["components"])
        if (c["type"] == "AdController") return c;
    throw std::runtime_error("no AdController in the launch scene");
  }
  // With "\n" as the text to find, this gives the number of complete lines. The search moves on by
  // one character, so overlapping matches count separately.
  static long count(const std::string& text, const std::string& what) {
    long n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  // Must be declared before home_ and assets_, which are built from it in declaration order. The
  // process number keeps test processes running side by side out of each other's files.
  const fs::path root_ = fs::path(testing::TempDir()) / ("bad_input_" + std::to_string(getpid()));
  const fs::path home_ = root_ / "home";
  const fs::path assets_ = root_ / "assets";
};

TEST_F(HeadlessBadInput, ALaunchSceneThatCannotLoadIsAFailedStartWithOneLine) {
  // The order matters, since the changes add up in one file: the last row replaces the whole
  // document, after which adController would find no objects to search.
  const std::vector<std::pair<const char*, std::function<void(json&)>>> damages = {
      {"launch.json: enum value out of range", [&](json& d) { adController(d)["useAdNetwork"] = 7; }},
      {"launch.json: a list where a text belongs", [&](json& d) { adController(d)["BannerID"] = json::array(); }},
      {"launch.json: not JSON", [](json& d) { d = "{"; }},
  };
  for (const auto& [what, change] : damages) {
    damage("launch.json", change);
    const HeadlessRun r = run("print scene\n");
    // Status 2 stands for a start that failed; errors in a script that did run give 1 in the tests
    // further down.
    EXPECT_EQ(r.exitCode, 2) << what << "\n" << r.errors;
    EXPECT_EQ(count(r.errors, "\n"), 1) << what << "\n" << r.errors;
    EXPECT_NE(r.errors.find("launch.json"), std::string::npos) << r.errors;
    EXPECT_TRUE(r.lines.empty()) << "no script runs without a scene";
  }
  // launch.json is still damaged from the last row, while menu.json is untouched.
  const HeadlessRun elsewhere = run("print scene\n", "--memory-store --scene menu");
  EXPECT_EQ(elsewhere.exitCode, 2) << "starting elsewhere still passes through the launch scene";
}

TEST_F(HeadlessBadInput, NumbersPastTheirRangeAndValuesOfTheWrongKindAreAFailedStart) {
  // Text edits: a number past a double's range cannot be written by a JSON library.
  const struct {
    const char* what;
    const char* scene;
    // The first occurrence of from is replaced by to. 1e400 is past a double (about 1.8e308),
    // -1e39 fits a double but not a float (about 3.4e38), and 3000000000 is past 2147483647. In
    // the last row the old value, left standing after the edit, becomes the value of the added
    // "y", so the overflow is the only damage.
    std::string from, to, mentions;
  } cases[] = {
      {"past a double's range", "launch.json", "\"cornerRadius\": 90", "\"cornerRadius\": 1e400",
       "number overflow parsing '1e400'"},
      {"past a float's range", "launch.json", "\"cornerRadius\": 90", "\"cornerRadius\": -1e39",
       "number out of range: -1e+39"},
      {"a text where a number belongs", "launch.json", "\"cornerRadius\": 90", "\"cornerRadius\": \"round\"",
       "expected a number, got \"round\""},
      {"past an integer's range", "launch.json", "\"fontSize\": 54", "\"fontSize\": 3000000000",
       "integer out of range: 3000000000"},
      {"a fraction where an integer belongs", "launch.json", "\"fontSize\": 54", "\"fontSize\": 54.5",
       "expected an integer"},
      {"past a double's range in a start scene", "menu.json",
       "\"cornerRadius\": ", "\"cornerRadius\": 1e999, \"y\": ", "menu.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = assets_ / "scenes" / c.scene;
    const fs::path kept = root_ / "kept.json";
    fs::copy_file(file, kept, fs::copy_options::overwrite_existing);
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const size_t at = text.find(c.from);
    // Guards the edit: if the asset no longer holds this text, replace would throw on npos.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    // The damaged scene is also the start scene, so the run has to load it.
    const HeadlessRun r = run("print scene\n", std::string("--memory-store --scene ") +
                                                   (c.scene == std::string("menu.json") ? "menu" : "launch"));
    EXPECT_EQ(r.exitCode, 2) << r.errors;
    EXPECT_EQ(count(r.errors, "\n"), 1) << r.errors;
    EXPECT_NE(r.errors.find(c.scene), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find(c.mentions), std::string::npos) << r.errors;
    // Puts the sound file back, so each row is tested with a single fault.
    fs::copy_file(kept, file, fs::copy_options::overwrite_existing);
  }
}

TEST_F(HeadlessBadInput, AStartSceneThatCannotLoadNamesTheObjectAndField) {
  damage("menu.json", [](json& d) { d["objects"][0]["layer"] = "top"; });
  const HeadlessRun r = run("print scene\n", "--memory-store --scene menu");
  EXPECT_EQ(r.exitCode, 2) << r.errors;
  EXPECT_EQ(count(r.errors, "\n"), 1) << r.errors;
  EXPECT_NE(r.errors.find("menu.json: object"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("field \"layer\""), std::string::npos) << r.errors;
}

TEST_F(HeadlessBadInput, TextThatIsNotUtf8KeepsEveryLineJsonAndTheRunGoingOn) {
  const std::string script =
      "pref set name text caf\xC3\x28 \xFF\xFE end\n"  // a stored text that is then printed and logged
      "print pref name\n"
      "print text Canvas/\xE2\x82\n"  // a path cut inside a letter
      "tap \xC0\xAF\n"
      "print log\n"
      "print scene\n";
  const HeadlessRun r = run(script);
  // The failing lines are the print of a text at a broken path and the tap on one; storing a
  // broken text is accepted.
  EXPECT_EQ(r.exitCode, 1) << "the two bad lines fail the run at its end\n" << r.errors;
  ASSERT_EQ(r.lines.size(), 3u) << r.errors;
  // With exceptions turned off, a line that is not JSON comes back as a discarded value and is
  // reported like any other failed check.
  for (const auto& line : r.lines) EXPECT_FALSE(json::parse(line, nullptr, false).is_discarded()) << line;
  const json pref = json::parse(r.lines[0]);
  // EF BF BD is U+FFFD, the replacement character. C3 opens a two-byte letter but 28 cannot
  // continue it, so C3 is replaced and 28 stays as "("; FF and FE are replaced one by one.
  EXPECT_EQ(pref["value"], "caf\xEF\xBF\xBD( \xEF\xBF\xBD\xEF\xBF\xBD end");
  EXPECT_EQ(json::parse(r.lines[2])["scene"], "launch");
  EXPECT_EQ(count(r.errors, "error: line"), 2) << r.errors;
}

TEST_F(HeadlessBadInput, RunawayWaitsAndAFailedAutoplayAreErrors) {
  // The main game replaced by a scene with no level in it: the autopilot cannot finish.
  damage("build.json", [](json& d) {
    for (auto& s : d["scenes"])
      if (s["name"] == "main game") s["file"] = "loading.json";
  });
  // The first two waits are valid numbers above the limit, while 1e3000 does not fit a double and
  // is refused as not being a number. The closing print shows that each failure ends its own line
  // only.
  const HeadlessRun r = run("seconds 1e30\nframes 99999999999\nseconds 1e3000\nautoplay 1\nprint scene\n");
  EXPECT_EQ(r.exitCode, 1) << r.errors;
  EXPECT_NE(r.errors.find("line 1: S must be at most"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("line 2: N must be at most"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("line 3: S must be a number"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("line 4: autoplay of level 1 ended"), std::string::npos) << r.errors;
  ASSERT_FALSE(r.lines.empty());
  EXPECT_TRUE(json::parse(r.lines.back()).contains("scene")) << "the run went on after the failures";
}

TEST_F(HeadlessBadInput, APromotionServerThatIsNotHttpsIsRefusedAndTheRunGoesOn) {
  const std::vector<std::pair<std::string, std::string>> sources = {
      {"", "--memory-store --promotion-server http://promo.example/"},
      {"KELVORA_PROMOTION_SERVER=http://promo.example/", "--memory-store"},
  };
  for (const auto& [env, options] : sources) {
    // Built here rather than through run, because the second source is an environment variable and
    // run has no way to add one.
    const std::string environment = "HOME='" + home_.string() + "' KEL_ASSETS='" + assets_.string() + "' " + env;
    const HeadlessRun r =
        testing_support::RunHeadless(KEL_HEADLESS_BIN, "seconds 5\nprint log\nprint scene\n", options, environment);
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.lines.size(), 2u) << r.errors;
    EXPECT_NE(r.lines[0].find("http://promo.example/ is refused: only https:// addresses are used"), std::string::npos)
        << r.lines[0];
    EXPECT_EQ(json::parse(r.lines[1])["scene"], "menu") << "the game went on to the menu";
  }
}

TEST_F(HeadlessBadInput, TheMemoryStoreLeavesNoFileAnywhere) {
  const HeadlessRun r = run("seconds 4\nload menu\nseconds 2\npref set selected int 3\nprint pref selected\n");
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  std::vector<std::string> left;
  // The walk lists folders as well as files, so an empty folder left behind fails the test too.
  for (const auto& e : fs::recursive_directory_iterator(home_)) left.push_back(e.path().string());
  EXPECT_TRUE(left.empty()) << "left behind: " << (left.empty() ? "" : left.front());
}

}  // namespace
