#pragma once
// 16-bit mono PCM WAV files.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace sfx {

std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& pcm, int sampleRate);

// Writes beside the target and renames over it, so a failed run never leaves a truncated file
// where the previous good one was. Throws std::runtime_error naming the path.
void writeFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace sfx
