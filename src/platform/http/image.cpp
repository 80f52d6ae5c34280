/*
 * PNG data is converted to and from RGBA pixels through the stb helpers, with the limits enforced
 * here. Decoding goes from signature to header to size check before any pixels are requested.
 * Encoding checks the image, builds the whole PNG in memory and only then touches the disk.
 */
#include "platform/http/image.h"

#include <climits>
#include <fstream>
#include <system_error>

#include "platform/http/stb_codec.h"

namespace platform::http {

namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// `error` may be null. Callers returning an optional name T explicitly, as std::nullopt alone
// would deduce the wrong type.
template <typename T>
T fail(std::string* error, std::string message, T value) {
  if (error) *error = std::move(message);
  return value;
}

bool writeWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the test flushes buffered bytes, so a late write error also gives false. A
  // failed open ends up there too.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

std::optional<Image> decodePng(std::string_view bytes, std::string* error) {
  // stb guesses formats from content; insisting on the signature keeps its answer about PNG.
  if (bytes.substr(0, kPngSignature.size()) != kPngSignature)
    return fail<std::optional<Image>>(error, "not a PNG image", std::nullopt);

  std::string reason;
  detail::PngInfo info;
  if (!detail::stbPngInfo(bytes, info, reason))
    return fail<std::optional<Image>>(error, "unreadable PNG image: " + reason, std::nullopt);
  // Widened before multiplying, since 65536x65536 is 4294967296 and would overflow an int. Exactly
  // 4096x4096 is still accepted.
  if (static_cast<long long>(info.width) * info.height > kMaxDecodedPixels)
    return fail<std::optional<Image>>(
        error, "PNG image too large: " + std::to_string(info.width) + "x" + std::to_string(info.height),
        std::nullopt);

  Image image;
  if (!detail::stbDecodeRgba(bytes, info, image.rgba, reason))
    return fail<std::optional<Image>>(error, "unreadable PNG image: " + reason, std::nullopt);
  image.width = info.width;
  image.height = info.height;
  return image;
}

bool encodePng(const Image& image, const std::filesystem::path& path, std::string* error) {
  // The width limit keeps the byte count of a row, width * 4, within an int.
  if (image.width <= 0 || image.height <= 0 || image.width > INT_MAX / 4)
    return fail(error, "cannot encode an image of " + std::to_string(image.width) + "x" +
                           std::to_string(image.height) + " pixels", false);
  // Computed in 64 bits; a 2x3 image needs 24 bytes. A mismatch is refused because the encoder
  // receives only a pointer and the dimensions.
  const auto expected = static_cast<unsigned long long>(image.width) * static_cast<unsigned long long>(image.height) * 4u;
  if (image.rgba.size() != expected)
    return fail(error, "image has " + std::to_string(image.rgba.size()) + " bytes of pixels, expected " +
                           std::to_string(expected), false);

  const std::string png = detail::stbEncodePng(image.rgba.data(), image.width, image.height);
  if (png.empty()) return fail(error, "PNG encoding failed", false);

  // Written next to the target and renamed over it, so readers never see half a file.
  std::filesystem::path partial = path;
  partial += ".partial";
  if (!writeWhole(partial, png)) {
    // The error_code form does not throw, so a failed clean-up cannot replace the reason reported
    // below.
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return fail(error, "cannot write " + partial.string(), false);
  }
  std::error_code renameError;
  // The partial file shares the target's folder, which lets the rename work as a replacement
  // rather than a copy.
  std::filesystem::rename(partial, path, renameError);
  if (renameError) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return fail(error, "cannot replace " + path.string() + ": " + renameError.message(), false);
  }
  return true;
}

}  // namespace platform::http
