// The log file: every line with its time and level, never past its bound; and which config.json
// a run reads.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "app/config_place.h"
#include "app/log_file.h"

namespace {

namespace fs = std::filesystem;

// The process id in the path keeps two runs of the tests side by side out of each other's files.
// Tests in one process share that path, so each relies on the destructor before it having emptied
// the place.
class Folder : public ::testing::Test {
 protected:
  Folder() { fs::create_directories(root_); }
  ~Folder() override { fs::remove_all(root_); }
  // A file that cannot be opened gives an empty list rather than an error, so callers check the
  // count or emptiness before they index.
  static std::vector<std::string> Lines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  const fs::path root_ = fs::path(testing::TempDir()) / ("folders_" + std::to_string(getpid()));
};

TEST_F(Folder, EveryLineCarriesItsTimeAndLevel) {
  std::string error;
  // Only root_ exists at this point, so Open has to make both folders above the file itself.
  const fs::path file = root_ / "state" / "kelvora" / "kelvora.log";
  {
    auto log = app::LogFile::Open(file, app::LogFile::kDefaultLimit, &error);
    ASSERT_TRUE(log) << error;
    engine::Log::Info("one");
    engine::Log::Warning("two");
    engine::Log::Error("three\nfour");
  }
  // The log went out of scope with the block above, so this message must not reach the file; it
  // would show up as an extra line in the count below.
  engine::Log::Info("after the file closed");
  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 3u);
  const std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (info|warning|error) .*)");
  for (const auto& l : lines) EXPECT_TRUE(std::regex_match(l, stamp)) << l;
  EXPECT_NE(lines[0].find(" info one"), std::string::npos);
  EXPECT_NE(lines[1].find(" warning two"), std::string::npos);
  EXPECT_NE(lines[2].find(" error three"), std::string::npos) << "a line break cannot start a false line";
}

TEST_F(Folder, TheFileStaysWithinItsBoundAcrossRunsKeepingOneOldFile) {
  std::string error;
  const fs::path file = root_ / "kelvora.log", old = root_ / "kelvora.log.1";
  // A line here takes about 110 bytes (24 of time, the level, the text and the filler), so roughly
  // 18 fit. Three runs of 40 lines therefore cross the bound several times, within a run as well
  // as between runs.
  constexpr std::uintmax_t kLimit = 2000;
  const std::string filler(70, 'x');
  // Counts on across the runs without a reset, which is what lets the last check compare numbers
  // from two files.
  int written = 0;
  for (int run = 0; run < 3; ++run) {
    auto log = app::LogFile::Open(file, kLimit, &error);
    ASSERT_TRUE(log) << error;
    for (int i = 0; i < 40; ++i) {
      engine::Log::Info("line " + std::to_string(written++) + " " + filler);
      // Asked after each write, since a file that went over and was then moved away would look
      // fine at the end.
      ASSERT_LE(fs::file_size(file), kLimit);
    }
  }
  ASSERT_TRUE(fs::exists(old));
  EXPECT_LE(fs::file_size(old), kLimit);
  // The old file must have been set aside when nearly full, not cut short by a new run opening the
  // log.
  EXPECT_GT(fs::file_size(old), kLimit / 2);
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(root_)) files.push_back(e.path());
  EXPECT_EQ(files.size(), 2u) << "one old file, no more";
  // The newest lines are in the file, the ones before them in the old one, nothing in between lost.
  const auto now = Lines(file), before = Lines(old);
  ASSERT_FALSE(now.empty());
  EXPECT_NE(now.back().find("line " + std::to_string(written - 1) + " "), std::string::npos);
  const auto number = [](const std::string& l) { return std::stoi(l.substr(l.find("line ") + 5)); };
  EXPECT_EQ(number(before.back()) + 1, number(now.front()));
}

TEST_F(Folder, AFolderThatCannotBeMadeIsAReasonNotACrash) {
  // The unnamed stream closes at the end of this statement, so a plain file already stands where
  // Open needs a folder.
  std::ofstream(root_ / "blocker") << "a file where the folder should go";
  std::string error;
  EXPECT_FALSE(app::LogFile::Open(root_ / "blocker" / "kelvora" / "kelvora.log", 1000, &error));
  EXPECT_NE(error.find("blocker"), std::string::npos) << error;
}

TEST_F(Folder, ConfigIsReadFromTheConfigFolderAndTheOldPlaceStillWorksWithANote) {
  const fs::path config = root_ / "config" / "kelvora", data = root_ / "data" / "kelvora";
  fs::create_directories(config);
  fs::create_directories(data);
  // With neither file there, the answer is still the path in the config folder. The old place is
  // chosen only when it alone has the file, and only that case logs a note.
  struct Case {
    bool inConfig, inData;
    fs::path read;
    bool note;
  } cases[] = {
      {false, false, config / "config.json", false},
      {true, false, config / "config.json", false},
      {false, true, data / "config.json", true},
      {true, true, config / "config.json", false},
  };
  for (const Case& c : cases) {
    // Clears what the case before left; removing a file that is not there is no error, so the
    // first case passes through too.
    fs::remove(config / "config.json");
    fs::remove(data / "config.json");
    if (c.inConfig) std::ofstream(config / "config.json") << "{}";
    if (c.inData) std::ofstream(data / "config.json") << "{}";
    engine::LogCapture log;
    EXPECT_EQ(app::ConfigFileToRead(config, data), c.read) << c.inConfig << c.inData;
    EXPECT_EQ(log.lines().size(), c.note ? 1u : 0u);
    if (c.note) {
      // The note names the place in the config folder, not the old file that was just chosen.
      EXPECT_NE(log.lines()[0].text.find((config / "config.json").string()), std::string::npos);
    }
  }
}

}  // namespace
