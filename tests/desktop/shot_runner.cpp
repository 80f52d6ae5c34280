/*
 * Builds one shell command that runs the game on a virtual X display, waits for it, then decodes
 * the PNG it wrote. A non-zero exit or an undecodable picture comes back as an assertion message,
 * and the caller's image is assigned only on success.
 */
#include "shot_runner.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace desktop_test {

namespace fs = std::filesystem;

std::string Quoted(const std::string& s) {
  std::string out = "'";
  // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped one and
  // reopens them: it's becomes 'it'\''s'.
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

::testing::AssertionResult RunDesktopGame(const std::string& arguments, const fs::path& png, const fs::path& log,
                                          platform::http::Image* out) {
  std::error_code ec;
  // Without this, a picture left by an earlier run could pass for this one's.
  fs::remove(png, ec);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  // The arguments go in as they stand, so the caller must quote their parts.
  const std::string cmd = "xvfb-run -a -s " + Quoted("-screen 0 1280x720x24") + " " + Quoted(KEL_DESKTOP_EXE) + " " +
                          arguments + " --size 1280x720 --screenshot " + Quoted(png.string()) + " >> " +
                          Quoted(log.string()) + " 2>&1";
  const int rc = std::system(cmd.c_str());
  if (rc != 0) return ::testing::AssertionFailure() << "kelvora exited with " << rc << ":\n" << ReadFile(log);
  std::string error;
  auto image = platform::http::decodePng(ReadFile(png), &error);
  if (!image) return ::testing::AssertionFailure() << png << ": " << error;
  *out = std::move(*image);
  return ::testing::AssertionSuccess();
}

}  // namespace desktop_test
