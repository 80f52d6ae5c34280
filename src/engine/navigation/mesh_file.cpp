/*
 * Stores one navigation tile on disk and loads it back only when its header matches what the
 * caller expects. The writer fills a fixed header holding the key, the tile's size and its
 * checksum, then sends both through a temporary file. The reader goes from identity to versions to
 * key to size, and allocates the tile only after those pass. Both sides share the constants below
 * and Checksum, so a change of layout needs a new kLayoutVersion.
 */
#include "engine/navigation/mesh_file.h"

#include <DetourNavMesh.h>

#include <cstring>
#include <fstream>

#include "engine/navigation/mesh_key.h"

namespace engine::navigation {
namespace {

constexpr char kMagic[8] = {'K', 'L', 'V', 'N', 'A', 'V', 'M', '\n'};
constexpr std::uint32_t kLayoutVersion = 1;
// Larger than any house could need; a header claiming more is damaged, not a big mesh.
constexpr std::uint64_t kMaxTileSize = std::uint64_t{1} << 30;

struct Header {
  char magic[8];
  std::uint32_t layoutVersion;
  std::uint32_t detourVersion;
  std::uint64_t key;
  std::uint64_t tileSize;
  std::uint64_t tileChecksum;
};
// 8 + 4 + 4 + 8 + 8 + 8 = 40, so there is no padding; a new field must keep that true.
static_assert(sizeof(Header) == 40, "the header is written as it lies in memory");

// The result starts afresh, so its tile stays empty even when the reader had already loaded bytes.
MeshFileRead problem(MeshFileProblem kind, std::string reason) {
  MeshFileRead r;
  r.problem = kind;
  r.reason = std::move(reason);
  return r;
}

}  // namespace

bool WriteMeshFile(const std::filesystem::path& file, std::uint64_t key, const unsigned char* tile, std::size_t size,
                   std::string* error) {
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.layoutVersion = kLayoutVersion;
  h.detourVersion = static_cast<std::uint32_t>(DT_NAVMESH_VERSION);
  h.key = key;
  h.tileSize = size;
  h.tileChecksum = Checksum(tile, size);

  std::error_code ec;
  // A failure here is not tested: without the folder the stream below cannot open, and its check
  // reports that.
  if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(tile), static_cast<std::streamsize>(size));
    // Pushes out buffered bytes so that a late write error shows in the stream's state before it
    // is tested.
    out.flush();
    if (!out) {
      if (error) *error = "cannot write " + temp.string();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    if (error) *error = "cannot replace " + file.string() + ": " + ec.message();
    // The message was taken from ec above, because this call overwrites it.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

MeshFileRead ReadMeshFile(const std::filesystem::path& file, std::uint64_t key) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return problem(MeshFileProblem::Missing, "no file");
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0)
    return problem(MeshFileProblem::NotAMeshFile, "not a navigation mesh file");
  // Version 1 written in the opposite byte order reads as 16777216 and stops here.
  if (h.layoutVersion != kLayoutVersion || h.detourVersion != static_cast<std::uint32_t>(DT_NAVMESH_VERSION))
    return problem(MeshFileProblem::OtherVersion, "made by another version of the game");
  if (h.key != key) return problem(MeshFileProblem::OtherInput, "made for other geometry or settings");
  // Checked before the resize, so a damaged size cannot ask for a huge allocation.
  if (h.tileSize == 0 || h.tileSize > kMaxTileSize) return problem(MeshFileProblem::Damaged, "damaged (bad size)");

  MeshFileRead r;
  r.tile.resize(static_cast<std::size_t>(h.tileSize));
  in.read(reinterpret_cast<char*>(r.tile.data()), static_cast<std::streamsize>(r.tile.size()));
  // The count catches a file cut short, the peek one with extra bytes after the tile.
  if (static_cast<std::uint64_t>(in.gcount()) != h.tileSize || in.peek() != std::ifstream::traits_type::eof())
    return problem(MeshFileProblem::Damaged, "damaged (wrong length)");
  if (Checksum(r.tile.data(), r.tile.size()) != h.tileChecksum)
    return problem(MeshFileProblem::Damaged, "damaged (checksum mismatch)");
  return r;
}

}  // namespace engine::navigation
