/*
 * Turns 16-bit samples into a complete WAV image in memory, then puts bytes on disk as a separate
 * step. The encoder appends header fields and samples strictly in file order through the small put
 * helpers. The writer knows nothing of WAV and reports failure by throwing.
 */
#include "wav.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace sfx {

namespace {

// WAV is little-endian whatever the host is, so bytes are written one at a time.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  // Low half goes first: 44100 (0x0000AC44) comes out as 44 AC 00 00.
  put16(out, v >> 16);
}

// The array type admits only four-character literals; their terminating null is not written.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& pcm, int sampleRate) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBytesPerSample = 2;
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * kBytesPerSample);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data chunk's
  // header, then the samples.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);  // size of the PCM format block
  put16(out, 1);   // PCM
  put16(out, kChannels);
  put32(out, static_cast<std::uint32_t>(sampleRate));
  put32(out, static_cast<std::uint32_t>(sampleRate) * kChannels * kBytesPerSample);
  put16(out, kChannels * kBytesPerSample);
  put16(out, 16);  // bits per sample
  putTag(out, "data");
  put32(out, dataBytes);
  for (std::int16_t s : pcm) put16(out, static_cast<std::uint16_t>(s));
  return out;
}

void writeFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path temp = path;
  temp += ".partial";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so the check below catches late write errors as well as a
    // failed open.
    file.close();
    if (!file) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      throw std::runtime_error(path.string() + ": cannot write the file");
    }
  }
  std::error_code error;
  // The non-throwing overload lets the temporary be removed before the error is reported.
  std::filesystem::rename(temp, path, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw std::runtime_error(path.string() + ": cannot replace the file: " + error.message());
  }
}

}  // namespace sfx
