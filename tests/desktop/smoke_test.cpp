// Renders every scene of the build in a real window under Xvfb with Mesa's software renderer and
// checks the pictures a player would see: not blank, and different where the scenes differ.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/http/image.h"
#include "png_stats.h"
#include "shot_runner.h"

namespace fs = std::filesystem;

namespace {

using desktop_test::Quoted;
using desktop_test::ReadFile;
using desktop_test::RunDesktopGame;

struct SceneCase {
  const char* name;
  const char* file;
};

// The build's scene list, in order. The main game is shown with a level chosen, as a player reaches it.
const SceneCase kScenes[] = {
    {"launch", "launch.json"},   {"menu", "menu.json"},           {"selection", "selection.json"},
    {"loading", "loading.json"}, {"main game", "main_game.json"}, {"complete", "complete.json"},
    {"failed", "failed.json"},
};
constexpr int kChosenLevel = 4;

void PrintTo(const SceneCase& s, std::ostream* out) { *out << s.name; }

std::string slug(const std::string& name) {
  std::string s = name;
  for (char& c : s)
    if (c == ' ') c = '_';
  return s;
}

bool sceneExists(const SceneCase& s) { return fs::exists(fs::path(KEL_SCENE_DIR) / s.file); }

// Runs `kelvora --screenshot` for the scene under its own X server; the picture, or a failure
// with the game's output.
::testing::AssertionResult render(const SceneCase& scene, const fs::path& folder, platform::http::Image* out) {
  const fs::path data = folder / ("data-" + slug(scene.name));
  const fs::path png = folder / (slug(scene.name) + ".png");
  const fs::path log = folder / (slug(scene.name) + ".log");
  std::error_code ec;
  fs::remove_all(data, ec);
  fs::create_directories(data);
  fs::remove(png, ec);
  if (std::string(scene.name) == "main game") {
    const std::string choose = "printf 'pref set selected int " + std::to_string(kChosenLevel) + "\\n' | " +
                               Quoted(KEL_HEADLESS_EXE) + " --data-dir " + Quoted(data.string()) + " > " +
                               Quoted(log.string()) + " 2>&1";
    if (std::system(choose.c_str()) != 0)
      return ::testing::AssertionFailure() << "choosing a level failed:\n" << ReadFile(log);
  }
  return RunDesktopGame("--data-dir " + Quoted(data.string()) + " --scene " + Quoted(scene.name) + " --frames 90", png,
                        log, out);
}

fs::path shotFolder(const std::string& test) {
  fs::path p = fs::path(KEL_SHOT_DIR) / test;
  fs::create_directories(p);
  return p;
}

class SceneShot : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneShot, ShowsAPictureAPlayerCanSee) {
  const SceneCase scene = GetParam();
  if (!sceneExists(scene)) GTEST_SKIP() << "scene file " << scene.file << " is not there yet";
  platform::http::Image picture;
  ASSERT_TRUE(render(scene, shotFolder(slug(scene.name)), &picture));
  EXPECT_EQ(picture.width, 1280);
  EXPECT_EQ(picture.height, 720);
  const auto stats = desktop_test::Measure(picture);
  // A blank or failed render is one flat colour (or a handful from the clear and a stray quad).
  EXPECT_GE(stats.distinctColours, 24u) << scene.name;
  EXPECT_LT(stats.commonestShare, 0.85) << scene.name;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneShot, ::testing::ValuesIn(kScenes),
                         [](const auto& param) { return slug(param.param.name); });

TEST(SceneShots, DifferentScenesLookDifferent) {
  const fs::path folder = shotFolder("compare");
  std::map<std::string, platform::http::Image> pictures;
  for (const SceneCase& scene : kScenes) {
    if (!sceneExists(scene)) continue;
    ASSERT_TRUE(render(scene, folder, &pictures[scene.name]));
  }
  if (pictures.size() < 2) GTEST_SKIP() << "fewer than two scenes to compare";
  for (auto a = pictures.begin(); a != pictures.end(); ++a)
    for (auto b = std::next(a); b != pictures.end(); ++b)
      EXPECT_GT(desktop_test::MeanDifference(a->second, b->second), 2.0)
          << a->first << " and " << b->first << " look the same";
}

TEST(NoDisplay, SaysSoAndPointsToTheHeadlessGame) {
  const fs::path log = shotFolder("nodisplay") / "out.log";
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + Quoted(KEL_DESKTOP_EXE) + " --memory-store > " +
                          Quoted(log.string()) + " 2>&1";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 3);
  EXPECT_NE(ReadFile(log).find("kelvora-headless"), std::string::npos) << ReadFile(log);
}

}  // namespace
