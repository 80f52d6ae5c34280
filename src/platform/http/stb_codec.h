// The few stb entry points the image code uses. stb is compiled privately in stb_impl.cpp (PNG
// only, internal linkage), so none of its symbols can clash with another copy in the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::http::detail {

// 8-bit RGBA pixels and their size. stb's allocations during the decode are held to `allowance`
// bytes in all; past it the decode fails. False with `error` set on failure.
bool stbDecodeRgba(std::string_view bytes, std::size_t allowance, int& width, int& height,
                   std::vector<std::uint8_t>& rgba, std::string& error);
// PNG file content for tightly packed RGBA pixels; empty on failure.
std::string stbEncodePng(const std::uint8_t* rgba, int width, int height);

}  // namespace platform::http::detail
