#pragma once
// A navigation mesh kept in a file beside its scene, so a load need not build it. The file is
// a header that says what the mesh was made from, then the Detour tile:
//
//   8 bytes  "KLVNAVM\n"
//   u32      file layout version          u32  Detour's data version
//   u64      the mesh's key (MeshKey)     u64  tile size in bytes     u64  tile checksum
//   ...      the tile
//
// in the byte order of the machine that wrote it (a file from another byte order fails the
// layout check and is rebuilt like any other unusable file).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::navigation {

// Writes the file whole or not at all (a temporary file renamed over the old one). False with
// the reason in `error`.
bool WriteMeshFile(const std::filesystem::path& file, std::uint64_t key, const unsigned char* tile, std::size_t size,
                   std::string* error);

enum class MeshFileProblem { None, Missing, NotAMeshFile, OtherVersion, OtherInput, Damaged };

struct MeshFileRead {
  std::vector<unsigned char> tile;  // empty unless problem is None
  MeshFileProblem problem = MeshFileProblem::None;
  std::string reason;  // what is wrong, for a log line
};

// The tile of `file` when it was made for `key`; otherwise nothing, and why. Never throws.
MeshFileRead ReadMeshFile(const std::filesystem::path& file, std::uint64_t key);

}  // namespace engine::navigation
