// A downloaded picture's bytes are looked over before any pixel is decoded: the decoder trusts
// what the header claims (a few kilobytes can claim gigabytes of pixels) and stumbles on some
// legal but unusual chunk layouts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform::http {

// How big a picture may be. The defaults are the decoder's own ceiling; callers that keep
// pictures in memory set their own.
struct PictureLimits {
  int maxSide = 16384;
  long long maxPixels = 4096LL * 4096LL;
};

struct PictureInfo {
  int width = 0;
  int height = 0;
  int bitDepth = 0;
  int colourType = 0;
  bool interlaced = false;
  bool emptyDataChunk = false;  // an IDAT chunk of no bytes: legal, but the decoder must not see it
  // What the picture takes once decoded to 8-bit RGBA.
  long long decodedBytes() const { return static_cast<long long>(width) * height * 4; }
};

// Reads a PNG's structure without decoding it: the signature, the IHDR chunk (size, bit depth,
// colour type and methods), and every chunk's length and checksum up to IEND, with a palette
// where one is needed and image data present. Gives nullopt and, when `error` is given, what was
// wrong: "not a PNG image", "too large: WxH" (past `limits`) or "damaged: ...".
std::optional<PictureInfo> CheckPicture(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                                        const PictureLimits& limits = {});

// The same bytes without their empty IDAT chunks (the picture is unchanged). Only for bytes that
// CheckPicture accepted.
std::string WithoutEmptyDataChunks(std::span<const std::uint8_t> bytes);

}  // namespace platform::http
