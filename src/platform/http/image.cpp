#include "platform/http/image.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <span>
#include <system_error>

#include "platform/http/stb_codec.h"

namespace platform::http {

namespace {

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

// The bytes of rows, each behind its filter byte, that a picture's data unpacks to: the larger of
// the exact count (pass by pass when interlaced) and the decoder's first guess.
unsigned long long unpackedBytes(const PictureInfo& p) {
  static constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
  const unsigned long long channels = static_cast<unsigned long long>(kChannels[p.colourType]);
  const unsigned long long depth = static_cast<unsigned long long>(p.bitDepth);
  const auto rows = [&](unsigned long long w, unsigned long long h) { return h * ((w * channels * depth + 7) / 8 + 1); };
  const unsigned long long w = static_cast<unsigned long long>(p.width), h = static_cast<unsigned long long>(p.height);
  unsigned long long exact = 0;
  if (!p.interlaced) {
    exact = rows(w, h);
  } else {
    static constexpr int kX0[] = {0, 4, 0, 2, 0, 1, 0}, kY0[] = {0, 0, 4, 0, 2, 0, 1};
    static constexpr int kDx[] = {8, 8, 4, 4, 2, 2, 1}, kDy[] = {8, 8, 8, 4, 4, 2, 2};
    for (int pass = 0; pass < 7; ++pass) {
      const unsigned long long x0 = static_cast<unsigned long long>(kX0[pass]),
                               y0 = static_cast<unsigned long long>(kY0[pass]);
      const unsigned long long pw =
          w > x0 ? (w - x0 + static_cast<unsigned long long>(kDx[pass]) - 1) / static_cast<unsigned long long>(kDx[pass])
                 : 0;
      const unsigned long long ph =
          h > y0 ? (h - y0 + static_cast<unsigned long long>(kDy[pass]) - 1) / static_cast<unsigned long long>(kDy[pass])
                 : 0;
      if (pw && ph) exact += rows(pw, ph);
    }
  }
  const unsigned long long guess = (w * depth + 7) / 8 * h * channels + h;
  return std::max(exact, guess);
}

// What the decoder may hold at once: the gathered data chunks (a buffer grown by doubling), the
// unpacked rows, and the picture twice over at four channels of its depth (the decoder converts
// into a new buffer before it frees the old), with room for its own bookkeeping.
std::size_t decodeAllowance(const PictureInfo& p, std::size_t fileBytes) {
  const unsigned long long pictureBytes = static_cast<unsigned long long>(p.width) *
                                          static_cast<unsigned long long>(p.height) * 4u * (p.bitDepth == 16 ? 2u : 1u);
  return static_cast<std::size_t>(2ull * fileBytes + 4096u + unpackedBytes(p) + 2u * pictureBytes + 65536u);
}

}  // namespace

std::optional<Image> decodePng(std::string_view bytes, std::string* error, const PictureLimits& limits) {
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  const std::optional<PictureInfo> info = CheckPicture(data, error, limits);
  if (!info) return std::nullopt;
  // The decoder copies each data chunk into a buffer it makes on the first bytes it meets: an
  // empty chunk first would be copied into no buffer at all.
  std::string withoutEmpty;
  if (info->emptyDataChunk) {
    withoutEmpty = WithoutEmptyDataChunks(data);
    bytes = withoutEmpty;
  }
  Image image;
  std::string reason;
  if (!detail::stbDecodeRgba(bytes, decodeAllowance(*info, bytes.size()), image.width, image.height, image.rgba, reason))
    return fail<std::optional<Image>>(error, "damaged: " + reason, std::nullopt);
  if (image.width != info->width || image.height != info->height)
    return fail<std::optional<Image>>(error, "damaged: the decoder read another size", std::nullopt);
  return image;
}

bool encodePng(const Image& image, const std::filesystem::path& path, std::string* error) {
  if (image.width <= 0 || image.height <= 0 || image.width > INT_MAX / 4)
    return fail(
        error,
        "cannot encode an image of " + std::to_string(image.width) + "x" + std::to_string(image.height) + " pixels",
        false);
  const auto expected = static_cast<unsigned long long>(image.width) * static_cast<unsigned long long>(image.height) * 4u;
  if (image.rgba.size() != expected)
    return fail(
        error,
        "image has " + std::to_string(image.rgba.size()) + " bytes of pixels, expected " + std::to_string(expected),
        false);

  const std::string png = detail::stbEncodePng(image.rgba.data(), image.width, image.height);
  if (png.empty()) return fail(error, "PNG encoding failed", false);

  // Written next to the target and renamed over it, so readers never see half a file.
  std::filesystem::path partial = path;
  partial += ".partial";
  if (!writeWhole(partial, png)) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return fail(error, "cannot write " + partial.string(), false);
  }
  std::error_code renameError;
  std::filesystem::rename(partial, path, renameError);
  if (renameError) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return fail(error, "cannot replace " + path.string() + ": " + renameError.message(), false);
  }
  return true;
}

}  // namespace platform::http
