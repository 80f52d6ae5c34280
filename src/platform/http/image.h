// PNG decoding for downloaded icons and banners, and encoding for screenshots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/picture_check.h"

namespace platform::http {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
};

// Decodes PNG bytes to 8-bit RGBA, once CheckPicture has accepted them within `limits`; the
// decoder's own memory is held to what a picture of that size needs, so data that unpacks to
// more is refused too. Anything else gives nullopt and, when `error` is given, a one-line reason.
std::optional<Image> decodePng(std::string_view bytes, std::string* error = nullptr, const PictureLimits& limits = {});

// Writes `image` as a PNG file. The file is replaced only once the new content is complete,
// so a failed write leaves any earlier file as it was.
bool encodePng(const Image& image, const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace platform::http
