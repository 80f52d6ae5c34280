// Which folder a program takes its data from: the environment, the build's folders, or the
// folders beside the program. Real folders, since "exists" is part of the rule.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/core/resources.h"

namespace {

namespace fs = std::filesystem;

class ResourceRoots : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running side by side out of each other's
    // folders.
    top_ = fs::temp_directory_path() / ("kel-roots-" + std::to_string(::getpid()));
    fs::create_directories(top_ / "build" / "resources");
    // Its path begins with the same letters as "build", so a comparison of path text alone would
    // wrongly count programs in here as the build's own.
    fs::create_directories(top_ / "build-asan" / "src");
    fs::create_directories(top_ / "install" / "bin");
    fs::create_symlink(top_ / "build", top_ / "link-to-build");
  }
  void TearDown() override { fs::remove_all(top_); }
  fs::path top_;
};

TEST_F(ResourceRoots, EnvironmentThenOwnBuildThenBesideTheProgram) {
  const fs::path built = top_ / "build" / "resources";
  // Joined to the program's own folder, so install/bin/game leads to
  // install/share/kelvora/resources. Paths compare by their text, so the result has to come back
  // with the ".." already worked out.
  const fs::path beside = "../share/kelvora/resources";
  struct Case {
    const char* what;
    // Null stands for a variable that is not set and "" for one set to nothing; both fall through
    // to the folders.
    const char* override;
    fs::path buildRoot, buildFolder, executable, expected;
  };
  // None of the executables named here is created, so the choice has to work for program paths
  // whose last parts do not exist. The folders from SetUp decide the outcome: build/resources
  // exists, build/missing does not.
  const Case cases[] = {
      {"the environment wins in the build folder", "/elsewhere", built, top_ / "build", top_ / "build/src/app/game",
       "/elsewhere"},
      {"an empty variable counts as unset", "", built, top_ / "build", top_ / "build/src/app/game", built},
      {"a program of the build uses the build's folder", nullptr, built, top_ / "build", top_ / "build/src/app/game",
       built},
      {"reached through a symlink, still the build's program", nullptr, built, top_ / "build",
       top_ / "link-to-build/src/app/game", built},
      {"the build's folder gone: beside the program", nullptr, top_ / "build/missing", top_ / "build",
       top_ / "build/src/app/game", top_ / "build/src/share/kelvora/resources"},
      {"installed, with the build still there: beside the program", nullptr, built, top_ / "build",
       top_ / "install/bin/game", top_ / "install/share/kelvora/resources"},
      {"a sibling folder whose name starts alike is not the build", nullptr, built, top_ / "build",
       top_ / "build-asan/src/game", top_ / "build-asan/share/kelvora/resources"},
      {"no way to tell where the program is: the build's folder", nullptr, built, top_ / "build", fs::path(), built},
  };
  for (const Case& c : cases) {
    engine::Resources::RootChoice choice;
    choice.override = c.override;
    choice.buildRoot = c.buildRoot;
    choice.buildFolder = c.buildFolder;
    choice.executable = c.executable;
    choice.besideProgram = beside;
    EXPECT_EQ(engine::Resources::ChooseRoot(choice), c.expected) << c.what;
  }
}

}  // namespace
