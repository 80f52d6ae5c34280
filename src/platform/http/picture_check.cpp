/*
 * Walks a PNG chunk by chunk and refuses it at the first broken rule, without unpacking a pixel.
 * CheckPicture compares the signature, then tests a chunk's length, type letters and checksum
 * before its content, so the content rules read only bytes known to be present. ReadHeader fills
 * the PictureInfo from IHDR, and the palette and image data rules depend on the colour type stored
 * there. WithoutEmptyDataChunks makes the same walk with fewer tests, so it relies on CheckPicture
 * having passed the bytes first.
 */
#include "platform/http/picture_check.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace platform::http {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Values up to this limit also fit an int, which the casts in ReadHeader rely on.
constexpr std::uint32_t kLargestLength = 0x7fffffffu;  // a chunk's length and a side's pixels

// Entry n is what eight shift-and-xor steps make of the byte n, so Crc can take a whole byte per
// lookup. For n = 128, seven shifts leave 1 and the eighth step gives 0xedb88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// PNG's CRC-32 starts from all ones and is inverted at the end; no bytes at all give 0.
std::uint32_t Crc(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xffffffffu;
  for (std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xffu] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

// The caller makes sure four bytes exist at `at`, since indexing a span is not checked. Each byte
// is widened before its shift, so a high first byte cannot land in the sign bit of an int. Bytes
// 00 00 01 02 give 258.
std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 8 | static_cast<std::uint32_t>(bytes[at + 3]);
}

bool IsLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A colour type with the bit depths it allows.
bool DepthFits(int colourType, int bitDepth) {
  switch (colourType) {
    case 0: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case 3: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    case 2:
    case 4:
    case 6: return bitDepth == 8 || bitDepth == 16;
    default: return false;
  }
}

std::optional<PictureInfo> Refuse(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return std::nullopt;
}

std::optional<PictureInfo> Damaged(std::string* error, const std::string& what) {
  return Refuse(error, "damaged: " + what);
}

// Reads IHDR's thirteen bytes into `info`; empty when they make a picture, or what is wrong.
std::string ReadHeader(std::span<const std::uint8_t> data, PictureInfo& info, bool* tooLarge,
                       const PictureLimits& limits) {
  // Comes first because the reads below use fixed offsets up to data[12].
  if (data.size() != 13) return "an IHDR chunk of " + std::to_string(data.size()) + " bytes, not 13";
  const std::uint32_t width = BigEndian(data, 0), height = BigEndian(data, 4);
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  if (width == 0 || height == 0 || width > kLargestLength || height > kLargestLength)
    return "a picture of " + size + " pixels";
  info.width = static_cast<int>(width);
  info.height = static_cast<int>(height);
  info.bitDepth = data[8];
  info.colourType = data[9];
  if (!DepthFits(info.colourType, info.bitDepth))
    return "bit depth " + std::to_string(info.bitDepth) + " with colour type " + std::to_string(info.colourType);
  if (data[10] != 0) return "unknown compression method " + std::to_string(data[10]);
  if (data[11] != 0) return "unknown filter method " + std::to_string(data[11]);
  if (data[12] > 1) return "unknown interlace method " + std::to_string(data[12]);
  info.interlaced = data[12] == 1;
  // Tested last, so a header that is both malformed and oversized counts as damaged. The product
  // is taken in long long because two large sides overflow an int. The limits themselves pass: by
  // default 16384x1024 is exactly maxPixels, and 16384x1025 is refused.
  if (info.width > limits.maxSide || info.height > limits.maxSide ||
      static_cast<long long>(info.width) * info.height > limits.maxPixels) {
    *tooLarge = true;
    return "too large: " + size;
  }
  return "";
}

}  // namespace

std::optional<PictureInfo> CheckPicture(std::span<const std::uint8_t> bytes, std::string* error,
                                        const PictureLimits& limits) {
  if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
    return Refuse(error, "not a PNG image");
  PictureInfo info;
  bool header = false, palette = false, data = false;
  long long dataBytes = 0;
  for (size_t at = kSignature.size();;) {
    // Cannot wrap: `at` moves only by chunk sizes already found to fit, so it never passes the
    // end.
    const size_t left = bytes.size() - at;
    if (left == 0) return Damaged(error, "it ends without an IEND chunk");
    // Twelve bytes is the smallest chunk: four each of length, type and checksum, with no data.
    if (left < 12) return Damaged(error, "cut short: " + std::to_string(left) + " bytes where a chunk begins");
    const std::uint32_t length = BigEndian(bytes, at);
    const auto type = bytes.subspan(at + 4, 4);
    if (!IsLetter(type[0]) || !IsLetter(type[1]) || !IsLetter(type[2]) || !IsLetter(type[3]))
      return Damaged(error, "a chunk type that is not four letters, at byte " + std::to_string(at + 4));
    const std::string name(type.begin(), type.end());
    // Compared against what is left instead of added to `at`, so a huge claim cannot overflow.
    // With 20 bytes left a chunk may claim at most 8.
    if (length > kLargestLength || length > left - 12)
      return Damaged(error, "chunk " + name + " claims " + std::to_string(length) + " bytes, " +
                                std::to_string(left - 12) + " are left");
    const auto body = bytes.subspan(at + 8, length);
    // The checksum covers the type and the data but not the length, so the span starts four bytes
    // into the chunk.
    if (Crc(bytes.subspan(at + 4, length + 4)) != BigEndian(bytes, at + 8 + length))
      return Damaged(error, "chunk " + name + " fails its checksum");
    // `body` still views the chunk just passed. After the signature and a 13-byte IHDR, `at` goes
    // from 8 to 33.
    at += 12 + length;

    if (!header && name != "IHDR") return Damaged(error, "the first chunk is " + name + ", not IHDR");
    if (name == "IHDR") {
      if (header) return Damaged(error, "a second IHDR chunk");
      bool tooLarge = false;
      if (std::string wrong = ReadHeader(body, info, &tooLarge, limits); !wrong.empty())
        return tooLarge ? Refuse(error, wrong) : Damaged(error, wrong);
      header = true;
    } else if (name == "PLTE") {
      if (palette) return Damaged(error, "a second PLTE chunk");
      if (data) return Damaged(error, "a PLTE chunk after the image data");
      if (info.colourType == 0 || info.colourType == 4) return Damaged(error, "a palette in a grey picture");
      // Entries are three bytes each and at most 256, so 768 bytes is the longest palette.
      if (length == 0 || length % 3 != 0 || length > 3 * 256)
        return Damaged(error, "a palette of " + std::to_string(length) + " bytes");
      palette = true;
    } else if (name == "IDAT") {
      if (info.colourType == 3 && !palette) return Damaged(error, "image data before the palette");
      if (length == 0) info.emptyDataChunk = true;
      dataBytes += length;
      data = true;
    } else if (name == "IEND") {
      if (length != 0) return Damaged(error, "an IEND chunk of " + std::to_string(length) + " bytes");
      // Empty IDAT chunks are accepted one by one, but together the chunks must hold at least one
      // byte.
      if (dataBytes == 0) return Damaged(error, "no image data");
      // The only way out that accepts the picture; bytes after IEND are not looked at.
      return info;
    } else if (name[0] >= 'A' && name[0] <= 'Z') {
      // A critical chunk is one a reader must understand to show the picture.
      return Damaged(error, "unknown critical chunk " + name);
    }
  }
}

std::string WithoutEmptyDataChunks(std::span<const std::uint8_t> bytes) {
  std::string out(reinterpret_cast<const char*>(bytes.data()), kSignature.size());
  for (size_t at = kSignature.size(); at + 12 <= bytes.size();) {
    const std::uint32_t length = BigEndian(bytes, at);
    const std::string_view type(reinterpret_cast<const char*>(bytes.data()) + at + 4, 4);
    if (length > bytes.size() - at - 12) break;  // not bytes CheckPicture accepted
    // A kept chunk is copied whole with its checksum, which covers that chunk alone and so stays
    // right when a neighbour is dropped.
    if (!(length == 0 && type == "IDAT")) out.append(reinterpret_cast<const char*>(bytes.data()) + at, 12 + length);
    at += 12 + length;
  }
  return out;
}

}  // namespace platform::http
