/*
 * Hashes blocks of bytes to 64 bits and chains such hashes into the key of a mesh's input.
 * Checksum folds the length and then the data into a running state, and MeshKey seeds each block's
 * hash with the result of the one before, so the order of the blocks counts. Mesh files store both
 * values, so changing the arithmetic makes existing files fail their checks.
 */
#include "engine/navigation/mesh_key.h"

#include <bit>
#include <cstring>

#include "engine/lang/bit_cast.h"
#include "engine/navigation/recast_build.h"

namespace engine::navigation {
namespace {

constexpr std::uint64_t kMul1 = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kMul2 = 0xBF58476D1CE4E5B9ull;

// Both multipliers are odd, so for one h two different words never give the same result.
std::uint64_t mix(std::uint64_t h, std::uint64_t word) {
  h ^= word * kMul1;
  return std::rotl(h, 29) * kMul2;
}

std::uint64_t finish(std::uint64_t h) {
  h ^= h >> 31;
  h *= 0xD6E8FEB86659FD93ull;
  return h ^ (h >> 32);
}

// Compares bits, not values: 0.0 and -0.0 give different keys.
std::uint64_t floatBits(float v) { return engine::bitCast<std::uint32_t>(v); }

}  // namespace

std::uint64_t Checksum(const void* data, std::size_t size, std::uint64_t seed) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  // The length goes in first because the tail is padded with zeros: the blocks {1} and {1, 0}
  // share a tail word and differ only here.
  std::uint64_t h = mix(seed, size);
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    // Copied rather than cast, since the data need not be aligned to 8 bytes.
    std::memcpy(&word, bytes + i, 8);
    h = mix(h, word);
  }
  // With 20 bytes the loop takes 16 and the last 4 land here.
  if (i < size) {
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    h = mix(h, tail);
  }
  return finish(h);
}

// A new build setting must join the list below, or meshes built with different values of it would
// share a key.
std::uint64_t MeshKey(const Geometry& geometry, const BuildSettings& s) {
  // Settings field by field: the struct's padding bytes are not part of the input.
  const std::uint64_t fields[] = {detail::kPipelineVersion,          floatBits(s.cellSize),
                                  floatBits(s.cellHeight),           floatBits(s.agentHeight),
                                  floatBits(s.agentRadius),          floatBits(s.agentMaxClimb),
                                  floatBits(s.agentMaxSlopeDeg),     floatBits(s.minRegionArea),
                                  floatBits(s.mergeRegionArea),      floatBits(s.maxEdgeLength),
                                  floatBits(s.maxEdgeError),         floatBits(s.detailSampleDistance),
                                  floatBits(s.detailSampleMaxError), static_cast<std::uint64_t>(s.partition)};
  std::uint64_t key = Checksum(fields, sizeof fields);
  key = Checksum(geometry.vertices.data(), geometry.vertices.size() * sizeof(glm::vec3), key);
  return Checksum(geometry.indices.data(), geometry.indices.size() * sizeof(std::uint32_t), key);
}

}  // namespace engine::navigation
