// The build runs sfxgen once per recipe; these check what the build relies on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// The folder comes from the build as a macro, so the tests do not depend on the directory they are
// started in.
const fs::path kRecipes = KEL_SOUND_RECIPE_DIR;

// A folder of the running test's own: CTest runs these tests at the same time, and a shared
// errors.txt let one test read the other's (empty) errors.
fs::path scratch() {
  // The space in "sfxgen cli" is useful: every path handed to the tool then needs its quoting to
  // work.
  fs::path folder =
      fs::path(testing::TempDir()) / "sfxgen cli" /
      (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  return folder;
}

// Single quotes keep a path with spaces as one shell word. The path itself must not contain a
// single quote.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Gives the tool's exit status, or -1 if it did not exit normally, so a crash never looks like a
// refusal with status 1. The errors file is overwritten on each run.
int runSfxgen(const fs::path& recipe, const fs::path& out, const fs::path& errors) {
  const std::string command =
      quoted(KEL_SFXGEN_PATH) + " " + quoted(recipe) + " " + quoted(out) + " 2> " + quoted(errors);
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads in binary so that WAV bytes compare exactly. A file that cannot be opened reads as an
// empty string.
std::string contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST(SfxgenCli, SameRecipeWritesByteIdenticalWavFiles) {
  const fs::path folder = scratch();
  const fs::path first = folder / "win sound 1.wav", second = folder / "win sound 2.wav";
  ASSERT_EQ(runSfxgen(kRecipes / "sfx" / "win sound.json", first, folder / "errors.txt"), 0)
      << contents(folder / "errors.txt");
  ASSERT_EQ(runSfxgen(kRecipes / "sfx" / "win sound.json", second, folder / "errors.txt"), 0);
  const std::string bytes = contents(first);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  // 44 bytes of header, then more than 11025 samples of two bytes each. This keeps two equally
  // empty files from passing the comparison below.
  EXPECT_GT(bytes.size(), 44u + 22050u);
  EXPECT_EQ(bytes, contents(second));
}

TEST(SfxgenCli, BadRecipeFailsLoudlyAndLeavesTheOldFileAlone) {
  const fs::path folder = scratch();
  const fs::path recipe = folder / "broken.json", out = folder / "kept.wav", errors = folder / "errors.txt";
  std::ofstream(recipe) << R"({"layers": [{"wave": "sine", "length": 0.1, "freq": -5}]})";
  // Stands in for an earlier render. It must survive, so the tool may not open the output for
  // writing before the recipe is accepted.
  std::ofstream(out) << "previous render";

  EXPECT_EQ(runSfxgen(recipe, out, errors), 1);
  EXPECT_THAT(contents(errors), testing::HasSubstr(recipe.string() + ": layers[0].freq: -5 is outside"));
  EXPECT_EQ(contents(out), "previous render");
  EXPECT_FALSE(fs::exists(folder / "kept.wav.partial"));
}

}  // namespace
