// Whole-file replacement: the new text or the old file, never a part, and no temporary left.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/files/atomic_write.h"
#include "write_limit.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(AtomicWrite, ReplacesTheFileOrKeepsTheOldOneWithTheReason) {
  const fs::path dir = fs::path(testing::TempDir()) / ("atomic_" + std::to_string(getpid()));
  const fs::path file = dir / "sub" / "f.json";
  std::string error;
  ASSERT_TRUE(platform::files::WriteFileAtomically(file, "first", &error)) << error;
  EXPECT_EQ(read(file), "first");
  {
    write_limit::FileSizeLimit full(4);
    EXPECT_FALSE(platform::files::WriteFileAtomically(file, "second, longer than the disk allows", &error));
  }
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_EQ(read(file), "first");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sub"), fs::directory_iterator()), 1);
  // A folder that cannot be written to: the reason names the file.
  EXPECT_FALSE(platform::files::WriteFileAtomically("/proc/kelvora-none/f.json", "x", &error));
  EXPECT_NE(error.find("kelvora-none"), std::string::npos) << error;
  fs::remove_all(dir);
}

}  // namespace
