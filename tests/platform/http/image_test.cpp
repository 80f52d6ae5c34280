/*
 * Checks the PNG encoder and decoder against each other and against byte strings assembled by
 * hand. A small sample picture is encoded into a folder made for the test, and its bytes are then
 * used whole, cut short, or with forged chunks spliced in. Forged chunks carry correct lengths and
 * checksums, so a rejection can be pinned on the defect under test. The final test turns to the
 * encoder's failures and what they do to a file already at the target path.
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
    // The test's name is part of the folder name, so tests in one run do not share files.
    dir_ = fs::temp_directory_path() / ("kel-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  // GoogleTest calls this even after a failed ASSERT in the test body, so the folder does not
  // outlive the test.
  void TearDown() override { fs::remove_all(dir_); }

  static std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // 3x2 with every channel distinct, so swapped channels or rows show.
  static http::Image sample() {
    http::Image image{3, 2, {}};
    // The 24 bytes run 5, 15, 25 up to 235, so none wraps around and no two are equal.
    for (int i = 0; i < 3 * 2 * 4; ++i) image.rgba.push_back(static_cast<std::uint8_t>(i * 10 + 5));
    return image;
  }

  // Goes through a real file because the encoder writes to a path. EXPECT is used since ASSERT
  // cannot return from a function that yields a value.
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
  EXPECT_FALSE(fs::exists(dir_ / "sample.png.partial"));
}

// A chunk as a PNG file holds it: length, type, data, checksum.
std::string Chunk(const std::string& type, const std::string& data) {
  // PNG stores integers with the most significant byte first: 25 becomes 00 00 00 19 in hex.
  auto be = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  // CRC-32 computed bit by bit: it starts at all ones and is inverted at the end. It covers the
  // type and the data but not the length field.
  std::uint32_t crc = 0xffffffffu;
  for (unsigned char b : type + data) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc & 1u) ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
  }
  return be(static_cast<std::uint32_t>(data.size())) + type + data + be(crc ^ 0xffffffffu);
}

// Builds the 13 data bytes of IHDR: width, height, depth, colour type, compression, filter and
// interlace. The defaults describe 8-bit RGBA, matching the sample, so a case needs to change only
// the field it is about.
std::string Header(std::uint32_t w, std::uint32_t h, int depth = 8, int colour = 6, int interlace = 0) {
  std::string d;
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) d += static_cast<char>(v >> shift);
  d += {static_cast<char>(depth), static_cast<char>(colour), 0, 0, static_cast<char>(interlace)};
  return Chunk("IHDR", d);
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

TEST_F(PngTest, DecodeRejectsWhatIsNotAWholePng) {
  const std::string png = encoded();
  // The signature takes 8 bytes and the IHDR chunk 25: length 4, type 4, data 13, checksum 4. The
  // first data chunk therefore starts at offset 33.
  const size_t afterHeader = 8 + 25;
  const std::string rest = png.substr(afterHeader);  // the sample's data chunks and IEND
  std::string badChecksum = png;
  // Length and type fill the chunk's first 8 bytes, so index 9 is its second data byte. Flipping
  // one bit there leaves the stored checksum out of step.
  badChecksum[afterHeader + 9] ^= 1;  // a byte of the first data chunk
  // Each row pairs an input with a fragment its message must contain. The oversized rows expect
  // "too large" although the data behind the header is the sample's or absent, so the size has to
  // be judged before the pixel data. The row cut inside the data keeps 16 bytes after the header,
  // the chunk's length and type plus 8 data bytes, fewer than it claims.
  const struct {
    const char* what;
    std::string bytes;
    const char* errorPart;
  } cases[] = {
      {"empty", "", "not a PNG"},
      {"text", "<html>502 Bad Gateway</html>", "not a PNG"},
      {"signature only", png.substr(0, 8), "damaged: it ends without an IEND chunk"},
      {"truncated", png.substr(0, png.size() / 2), "damaged: "},
      {"cut inside the data", png.substr(0, afterHeader + 16), "damaged: chunk IDAT claims"},
      {"claims far too many pixels", kSignature + Header(5000, 5000) + rest, "too large: 5000x5000"},
      {"claims a side past the decoder's", kSignature + Header(60000, 1) + rest, "too large: 60000x1"},
      {"only a header of 60000x60000", kSignature + Header(60000, 60000) + Chunk("IEND", ""), "too large: 60000x60000"},
      {"no pixels", kSignature + Header(0, 3) + rest, "damaged: a picture of 0x3 pixels"},
      {"a checksum that does not match", badChecksum, "damaged: chunk IDAT fails its checksum"},
      {"data before the header", kSignature + rest, "damaged: the first chunk is IDAT, not IHDR"},
      {"a depth the colour type has not", kSignature + Header(3, 2, 4, 6) + rest,
       "damaged: bit depth 4 with colour type 6"},
      {"an unknown colour type", kSignature + Header(3, 2, 8, 5) + rest, "damaged: bit depth 8 with colour type 5"},
      {"an unknown interlace method", kSignature + Header(3, 2, 8, 6, 2) + rest, "damaged: unknown interlace method 2"},
      {"a palette picture without a palette", kSignature + Header(3, 2, 8, 3) + rest,
       "damaged: image data before the palette"},
      {"an unknown critical chunk", kSignature + Header(3, 2) + Chunk("QUUX", "x") + rest,
       "damaged: unknown critical chunk QUUX"},
      {"no image data", kSignature + Header(3, 2) + Chunk("IEND", ""), "damaged: no image data"},
      {"a chunk type that is not letters", kSignature + Header(3, 2) + Chunk("ID\x01T", "") + rest, "not four letters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(http::decodePng(c.bytes, &error));
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    EXPECT_FALSE(http::decodePng(c.bytes));  // the error text is optional
  }
}

// The lower-case first letter of "teXt" marks a chunk that a decoder may skip, unlike the critical
// "QUUX" refused above. An empty IDAT is legal because the image data is the concatenation of the
// IDAT chunks.
TEST_F(PngTest, EmptyDataChunksAndUnknownSideChunksStillDecode) {
  const std::string png = encoded();
  const std::string header = png.substr(0, 8 + 25), rest = png.substr(8 + 25);
  for (const std::string& bytes : {header + Chunk("IDAT", "") + rest, header + Chunk("teXt", "note") + rest}) {
    std::string error;
    const auto image = http::decodePng(bytes, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->rgba, sample().rgba);
  }
  const auto info = http::CheckPicture(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->width, 3);
  EXPECT_EQ(info->decodedBytes(), 3 * 2 * 4);
  std::string error;
  // Six pixels are well below 100, so it is the width of 3 against a side limit of 2 that causes
  // the refusal.
  EXPECT_FALSE(http::decodePng(png, &error, {.maxSide = 2, .maxPixels = 100}));
  EXPECT_EQ(error, "too large: 3x2");
}

TEST_F(PngTest, FailedEncodeLeavesTheOldFileAlone) {
  const fs::path target = dir_ / "shot.png";
  std::ofstream(target) << "previous screenshot";
  // A 2x2 picture needs 16 bytes but gets 3; the other two rows have a side that is zero or
  // negative. The old text is checked after each attempt, so a row that truncates the target is
  // caught by its own trace.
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
  // The parent folder does not exist, so here a valid picture fails on the file side.
  EXPECT_FALSE(http::encodePng(sample(), dir_ / "missing-folder" / "shot.png", &error));
  EXPECT_NE(error, "");
}

}  // namespace
