// The few stb entry points the image code uses. stb is compiled privately in stb_impl.cpp (PNG
// only, internal linkage), so none of its symbols can clash with another copy in the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::http::detail {

struct PngInfo {
  int width = 0;
  int height = 0;
};

// False with `error` set when the bytes are not a PNG stb can read.
bool stbPngInfo(std::string_view bytes, PngInfo& info, std::string& error);
// 8-bit RGBA pixels; false with `error` set on failure.
bool stbDecodeRgba(std::string_view bytes, PngInfo& info, std::vector<std::uint8_t>& rgba, std::string& error);
// PNG file content for tightly packed RGBA pixels; empty on failure.
std::string stbEncodePng(const std::uint8_t* rgba, int width, int height);

}  // namespace platform::http::detail
