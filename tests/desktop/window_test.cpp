// The window as a desktop player treats it, under Xvfb: full screen and back after a resize
// shows the whole picture at the window's size, and the terminal stays quiet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

struct GameRun {
  int status = -1;
  std::string out, err;
};

// `kelvora <arguments>` under its own X server, standard output and error kept apart.
GameRun RunGame(const std::string& name, const std::string& arguments) {
  const fs::path folder = fs::path(KEL_SHOT_DIR) / "window";
  fs::create_directories(folder);
  const fs::path out = folder / (name + ".out"), err = folder / (name + ".err");
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  const std::string cmd = "xvfb-run -a -s " + Quoted("-screen 0 1280x720x24") + " " + Quoted(KEL_DESKTOP_EXE) +
                          " --memory-store " + arguments + " > " + Quoted(out.string()) + " 2> " + Quoted(err.string());
  GameRun r;
  r.status = std::system(cmd.c_str());
  r.out = ReadFile(out);
  r.err = ReadFile(err);
  return r;
}

fs::path Script(const std::string& name, const std::string& text) {
  fs::path p = fs::path(KEL_SHOT_DIR) / "window" / (name + ".txt");
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
  return p;
}

platform::http::Image Picture(const fs::path& png) {
  std::string error;
  auto image = platform::http::decodePng(ReadFile(png), &error);
  EXPECT_TRUE(image) << png << ": " << error;
  return image ? *image : platform::http::Image{};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

TEST(Window, FullScreenAndBackAfterAResizeShowsTheWholeScreenAtTheNewSize) {
  const fs::path folder = fs::path(KEL_SHOT_DIR) / "window";
  const fs::path back = folder / "back.png", direct = folder / "direct.png";
  const fs::path script = Script("resize",
                                 "window size 1000x600\nframes 3\nwindow fullscreen toggle\nframes 3\n"
                                 "window fullscreen toggle\nframes 3\n");
  const GameRun a = RunGame(
      "back", "--scene menu --script " + Quoted(script.string()) + " --frames 10 --screenshot " + Quoted(back.string()));
  ASSERT_EQ(a.status, 0) << a.err;
  const GameRun b = RunGame("direct", "--scene menu --size 1000x600 --frames 10 --screenshot " + Quoted(direct.string()));
  ASSERT_EQ(b.status, 0) << b.err;
  const platform::http::Image after = Picture(back), fresh = Picture(direct);
  EXPECT_EQ(after.width, 1000);
  EXPECT_EQ(after.height, 600);
  // The same menu, laid out for the same window: nothing cropped, nothing left at the old size.
  ASSERT_EQ(after.width, fresh.width);
  ASSERT_EQ(after.height, fresh.height);
  EXPECT_LT(desktop_test::MeanDifference(after, fresh), 1.0);
}

TEST(Window, TheTerminalHearsAtMostTheOneLineAboutSoundUnlessAskedForTheLog) {
  // A short visit to the menu that ends as a player quits: the quit question answered yes.
  const fs::path script =
      Script("quit", "frames 2\ntap Canvas/Exit\nframes 1\ntap PopUpManager/PopUp/Card/QuitYesButton\n");
  const GameRun quiet = RunGame("quiet", "--scene menu --script " + Quoted(script.string()));
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  const std::vector<std::string> lines = Lines(quiet.err);
  ASSERT_LE(lines.size(), 1u) << quiet.err;
  if (!lines.empty()) {
    EXPECT_EQ(lines[0].rfind("kelvora: no audio device (", 0), 0u) << lines[0];
  }
  EXPECT_EQ(quiet.out, "");

  const GameRun told = RunGame("told", "--scene menu --log --script " + Quoted(script.string()));
  ASSERT_EQ(told.status, 0) << told.err;
  EXPECT_NE(told.err.find("AdController: no promotion server configured"), std::string::npos) << told.err;
  EXPECT_EQ(told.err.find("ALSA lib"), std::string::npos) << "the sound library's own page stays out";
}

// The window system taking the focus away, through the window's own event queue: the level's
// pause card opens and the countdown stops; the focus coming back leaves the card for the player.
TEST(Window, LosingTheFocusPausesTheLevel) {
  const fs::path script = Script("focus",
                                 "pref set selected int 9\nload main game\nframes 2\n"
                                 "tap Canvas/InstructionPanel/Card/ins_ok\nseconds 2\n"
                                 "window focus lost\nprint text Canvas/HUD/Timer\nseconds 4\n"
                                 "window focus gained\nseconds 2\n"
                                 "print active Canvas/PausePanel\nprint text Canvas/HUD/Timer\n");
  const fs::path shot = fs::path(KEL_SHOT_DIR) / "window" / "focus.png";
  const GameRun r = RunGame(
      "focus", "--scene menu --script " + Quoted(script.string()) + " --frames 1 --screenshot " + Quoted(shot.string()));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u) << r.out << r.err;
  EXPECT_NE(lines[1].find("\"active\":true"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[0], lines[2]) << "the countdown stood still behind the card";
  EXPECT_NE(lines[0].find("02:5"), std::string::npos) << lines[0];
}

// F3's figures: a dark box with light text at the top left, and nothing of it without.
TEST(Window, TheFrameRateOverlayShowsAtTheTopLeft) {
  const fs::path folder = fs::path(KEL_SHOT_DIR) / "window";
  const fs::path with = folder / "overlay.png", without = folder / "no_overlay.png";
  const GameRun a =
      RunGame("overlay", "--scene menu --script " + Quoted(Script("overlay", "window overlay on\n").string()) +
                             " --frames 40 --screenshot " + Quoted(with.string()));
  ASSERT_EQ(a.status, 0) << a.err;
  const GameRun b = RunGame("no_overlay", "--scene menu --frames 40 --screenshot " + Quoted(without.string()));
  ASSERT_EQ(b.status, 0) << b.err;
  const platform::http::Image on = Picture(with), off = Picture(without);
  const auto corner = [](const platform::http::Image& i) { return desktop_test::Crop(i, 10, 10, 270, 24); };
  const auto rest = [](const platform::http::Image& i) { return desktop_test::Crop(i, 0, 200, 1280, 520); };
  EXPECT_GT(desktop_test::MeanDifference(corner(on), corner(off)), 20.0) << "the box darkens the corner";
  EXPECT_LT(desktop_test::MeanDifference(rest(on), rest(off)), 1.0) << "and covers nothing else";
  const auto dark = [](int red, int green, int blue) { return red + green + blue < 250; };
  const auto light = [](int red, int green, int blue) { return red > 200 && green > 200 && blue > 100 && blue < 200; };
  EXPECT_GT(desktop_test::ShareWhere(corner(on), dark), 0.5);
  EXPECT_GT(desktop_test::ShareWhere(corner(on), light), 0.01) << "its yellowish figures";
}

// A run that keeps its files, as one started from the desktop's menu: the log file in the state
// folder with every line stamped, and a hand-edited settings file with a bad value read with one
// warning naming the key, the rest used, and the file left as it was.
TEST(Window, AKeptRunLogsToItsStateFolderAndReadsTheSettingsFileWithoutRewritingIt) {
  const fs::path home = fs::path(KEL_SHOT_DIR) / "window" / "home";
  fs::remove_all(home);
  fs::create_directories(home / "config" / "kelvora");
  const std::string settings = "{\"windowSize\": \"900x500\", \"textSize\": \"big\", \"keys\": {\"up\": \"i\"}}";
  std::ofstream(home / "config" / "kelvora" / "settings.json") << settings;
  const fs::path script =
      Script("kept", "frames 2\nprint window\ntap Canvas/Exit\nframes 1\ntap PopUpManager/PopUp/Card/QuitYesButton\n");
  const fs::path err = fs::path(KEL_SHOT_DIR) / "window" / "kept.err";
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  const std::string cmd =
      "HOME=" + Quoted(home.string()) + " XDG_DATA_HOME=" + Quoted((home / "data").string()) +
      " XDG_CONFIG_HOME=" + Quoted((home / "config").string()) + " XDG_STATE_HOME=" + Quoted((home / "state").string()) +
      " xvfb-run -a -s " + Quoted("-screen 0 1280x720x24") + " " + Quoted(KEL_DESKTOP_EXE) + " --scene menu --script " +
      Quoted(script.string()) + " > " + Quoted((home / "out.txt").string()) + " 2> " + Quoted(err.string());
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(err);
  EXPECT_EQ(ReadFile(home / "out.txt"), "{\"fullscreen\":false,\"window\":\"900x500\"}\n") << "the file's window size";
  const std::vector<std::string> log = Lines(ReadFile(home / "state" / "kelvora" / "kelvora.log"));
  ASSERT_GT(log.size(), 3u) << ReadFile(err);
  int warnings = 0;
  for (const auto& line : log) {
    EXPECT_EQ(line.size() > 25 && line[4] == '-' && line[10] == 'T' && line[23] == 'Z', true) << line;
    if (line.find(" warning ") != std::string::npos) {
      ++warnings;
      EXPECT_NE(line.find("\"textSize\""), std::string::npos) << line;
    }
  }
  EXPECT_EQ(warnings, 1);
  EXPECT_NE(ReadFile(home / "state" / "kelvora" / "kelvora.log").find("AdController: no promotion server configured"),
            std::string::npos)
      << "the game's own lines reach the file";
  EXPECT_EQ(ReadFile(home / "config" / "kelvora" / "settings.json"), settings);
  EXPECT_TRUE(fs::exists(home / "data" / "kelvora" / "prefs.sqlite"));
}

}  // namespace
