/*
 * Checks PNG writing and reading through real files in a temporary folder. Most inputs come from
 * one small sample image: it is encoded, read back as bytes, and then decoded whole or after being
 * cut or patched. Encoding failures are tried against an existing file, which must keep its
 * content.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/http/image.h"

namespace http = platform::http;
namespace fs = std::filesystem;

namespace {

class PngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name is part of the folder name, so tests of this fixture do not write into each
    // other's files.
    dir_ = fs::temp_directory_path() /
           ("kel-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string readFile(const fs::path& path) {
    // Binary mode keeps the bytes unchanged on platforms that translate line endings.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // 3x2 with every channel distinct, so swapped channels or rows show.
  static http::Image sample() {
    http::Image image{3, 2, {}};
    // The 24 bytes run 5, 15, 25 up to 23 * 10 + 5 = 235, so none wraps around in a byte.
    for (int i = 0; i < 3 * 2 * 4; ++i) image.rgba.push_back(static_cast<std::uint8_t>(i * 10 + 5));
    return image;
  }

  std::string encoded() {
    std::string error;
    EXPECT_TRUE(http::encodePng(sample(), dir_ / "sample.png", &error)) << error;
    return readFile(dir_ / "sample.png");
  }

  fs::path dir_;
};

TEST_F(PngTest, EncodeThenDecodeGivesThePixelsBack) {
  const std::string png = encoded();
  std::string error;
  const auto image = http::decodePng(png, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->rgba, sample().rgba);
  // No file with the .partial suffix may stay behind after a successful write.
  EXPECT_FALSE(fs::exists(dir_ / "sample.png.partial"));
}

TEST_F(PngTest, DecodeRejectsWhatIsNotAWholePng) {
  const std::string png = encoded();
  std::string hugeClaim = png;  // IHDR width and height (bytes 16..23) patched to 5000x5000
  // PNG stores sizes with the high byte first, and 0x1388 is 5000. The length 4 is needed because
  // the text begins with zero bytes. The header's checksum is not updated, so the size complaint
  // has to come ahead of any checksum error.
  for (int offset : {16, 20}) hugeClaim.replace(offset, 4, std::string("\0\0\x13\x88", 4));
  // The first 8 bytes are the PNG signature, so cutting there passes the signature check and fails
  // later, with a different message.
  const struct {
    const char* what;
    std::string bytes;
    const char* errorPart;
  } cases[] = {
      {"empty", "", "not a PNG"},
      {"text", "<html>502 Bad Gateway</html>", "not a PNG"},
      {"signature only", png.substr(0, 8), "unreadable"},
      {"truncated", png.substr(0, png.size() / 2), "unreadable"},
      {"claims far too many pixels", hugeClaim, "too large: 5000x5000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(http::decodePng(c.bytes, &error));
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    EXPECT_FALSE(http::decodePng(c.bytes));  // the error text is optional
  }
}

TEST_F(PngTest, FailedEncodeLeavesTheOldFileAlone) {
  const fs::path target = dir_ / "shot.png";
  // The temporary stream closes at the end of this statement, so the old content is on disk before
  // the first encode.
  std::ofstream(target) << "previous screenshot";
  // A 2x2 image needs 2 * 2 * 4 = 16 bytes, and the first row supplies 3.
  const struct {
    const char* what;
    http::Image image;
  } cases[] = {
      {"pixel count does not match", http::Image{2, 2, std::vector<std::uint8_t>(3)}},
      {"no size", http::Image{0, 0, {}}},
      {"negative size", http::Image{-1, 4, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(http::encodePng(c.image, target, &error));
    EXPECT_NE(error, "");
    EXPECT_EQ(readFile(target), "previous screenshot");
  }
  std::string error;
  // The pixels are valid here, so only the absent folder can cause the failure: encodePng does not
  // create it.
  EXPECT_FALSE(http::encodePng(sample(), dir_ / "missing-folder" / "shot.png", &error));
  EXPECT_NE(error, "");
}

}  // namespace
