// Meshes made once and used again: the file a mesh is baked into, and the source that prefers a
// kept mesh, then a baked file that fits, then a build.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/navigation/mesh_file.h"
#include "engine/navigation/mesh_key.h"
#include "engine/navigation/mesh_source.h"
#include "house_fixture.h"

namespace engine::navigation {
namespace {

namespace fs = std::filesystem;

// GoogleTest makes a new fixture object for each test, so every test starts with an empty
// directory and no baked file, while the mesh is shared by the suite. The process id in the name
// keeps test processes running side by side out of each other's files.
class BakedMesh : public navtest::HouseMeshSuite {
 protected:
  BakedMesh() { fs::create_directories(dir_); }
  ~BakedMesh() override { fs::remove_all(dir_); }

  std::string bytes() const {
    std::ifstream in(file_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before a later read opens it.
  void rewrite(const std::string& text) const { std::ofstream(file_, std::ios::binary | std::ios::trunc) << text; }
  // The caller chooses the key, so a sound tile can be stored under a key that does not belong to
  // it. A failed assertion returns from here but not from the calling test.
  void bake(std::uint64_t key) const {
    std::string error;
    ASSERT_TRUE(WriteMeshFile(file_, key, mesh().tileBytes(), mesh().tileSize(), &error)) << error;
  }
  static std::uint64_t houseKey() { return MeshKey(navtest::houseGeometry(), {}); }

  const fs::path dir_ = fs::path(testing::TempDir()) / ("baked_" + std::to_string(getpid()));
  const fs::path file_ = dir_ / "house.navmesh";
};

TEST_F(BakedMesh, TheKeyFollowsEveryInput) {
  const std::uint64_t key = houseKey();
  EXPECT_EQ(MeshKey(navtest::houseGeometry(), {}), key);
  Geometry moved = navtest::houseGeometry();
  // A thousandth on one coordinate of one vertex must be enough to give another key.
  moved.vertices[7].y += 0.001f;
  EXPECT_NE(MeshKey(moved, {}), key);
  BuildSettings wider;
  wider.agentRadius += 0.05f;
  EXPECT_NE(MeshKey(navtest::houseGeometry(), wider), key);
  BuildSettings monotone;
  monotone.partition = Partition::Monotone;
  EXPECT_NE(MeshKey(navtest::houseGeometry(), monotone), key);
}

TEST_F(BakedMesh, AFileMadeForTheKeyGivesTheSameMesh) {
  bake(houseKey());
  MeshFileRead read = ReadMeshFile(file_, houseKey());
  ASSERT_EQ(read.problem, MeshFileProblem::None) << read.reason;
  std::string error;
  // The tile bytes belong to read, which is declared before loaded and so outlives it.
  auto loaded = NavMesh::fromTile(read.tile.data(), read.tile.size(), {}, &error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(loaded->polygonCount(), mesh().polygonCount());
  const auto built = mesh().findPath(navtest::kGroundWest, navtest::kUpperWest);
  const auto again = loaded->findPath(navtest::kGroundWest, navtest::kUpperWest);
  ASSERT_TRUE(built && again);
  // Corners are compared exactly, with no tolerance, because both meshes come from the same tile
  // bytes.
  EXPECT_EQ(again->corners, built->corners);
  EXPECT_EQ(again->complete, built->complete);
}

struct Spoiled {
  const char* name;
  std::function<std::string(std::string)> spoil;
  MeshFileProblem problem;
};

class SpoiledFile : public BakedMesh, public ::testing::WithParamInterface<Spoiled> {};

TEST_P(SpoiledFile, IsNeverUsed) {
  bake(houseKey());
  // bytes() has read the whole file into a string before rewrite truncates it.
  rewrite(GetParam().spoil(bytes()));
  const MeshFileRead read = ReadMeshFile(file_, houseKey());
  EXPECT_EQ(read.problem, GetParam().problem) << read.reason;
  EXPECT_TRUE(read.tile.empty());
  EXPECT_FALSE(read.reason.empty());
}

// Flipping one bit guarantees a changed byte whatever it held, for example 0x00 becomes 0x20, and
// leaves the length alone. The offset must lie inside the string.
std::string flip(std::string s, std::size_t at) {
  s[at] = static_cast<char>(s[at] ^ 0x20);
  return s;
}

// Offsets 8, 16 and 31 are tied to the layout of the file and must move with it. The huge_size
// case swaps one byte for one byte, so the file keeps its real length. The cut_short case relies
// on a baked file of more than 100 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, SpoiledFile,
    ::testing::Values(
        Spoiled{"empty", [](const std::string&) { return std::string(); }, MeshFileProblem::NotAMeshFile},
        Spoiled{"text", [](const std::string&) { return std::string("{\"objects\": []}\n"); },
                MeshFileProblem::NotAMeshFile},
        Spoiled{"other_layout", [](const std::string& s) { return flip(s, 8); }, MeshFileProblem::OtherVersion},
        Spoiled{"other_key", [](const std::string& s) { return flip(s, 16); }, MeshFileProblem::OtherInput},
        Spoiled{"cut_short", [](const std::string& s) { return s.substr(0, s.size() - 100); }, MeshFileProblem::Damaged},
        Spoiled{"grown", [](const std::string& s) { return s + "x"; }, MeshFileProblem::Damaged},
        Spoiled{"changed_byte", [](const std::string& s) { return flip(s, s.size() / 2); }, MeshFileProblem::Damaged},
        Spoiled{"huge_size", [](std::string s) { return s.replace(31, 1, 1, '\x7f'); }, MeshFileProblem::Damaged}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BakedMesh, TheSourceKeepsWhatItMadeAndUsesOnlyAFittingFile) {
  MeshSource source;
  const Geometry house = navtest::houseGeometry();

  // No file: built once, then kept.
  const MeshSource::Result first = source.obtain(house, {}, file_);
  ASSERT_EQ(first.origin, MeshSource::Origin::Built) << first.error;
  // A file that does not exist is no problem to report; the text is for files that were there but
  // did not fit.
  EXPECT_TRUE(first.bakedProblem.empty());
  const MeshSource::Result replay = source.obtain(house, {}, file_);
  EXPECT_EQ(replay.origin, MeshSource::Origin::Kept);
  EXPECT_EQ(replay.mesh, first.mesh);

  // A fitting file is read instead of building; a stale or damaged one is rebuilt and named.
  bake(first.key);
  // A new source has kept nothing, so it has to look at the file. The source above would answer
  // from its kept mesh and never show whether the file was used.
  EXPECT_EQ(MeshSource().obtain(house, {}, file_).origin, MeshSource::Origin::Baked);
  // The tile is sound but stored under a key the house does not have, so the mismatch alone must
  // cause the rebuild.
  bake(first.key + 1);
  const MeshSource::Result stale = MeshSource().obtain(house, {}, file_);
  EXPECT_EQ(stale.origin, MeshSource::Origin::Built);
  EXPECT_NE(stale.bakedProblem.find("other geometry"), std::string::npos) << stale.bakedProblem;
  // Baking again with the right key replaces the stale file, so the flipped byte is the one thing
  // wrong with it.
  bake(first.key);
  rewrite(flip(bytes(), 100));
  const MeshSource::Result damaged = MeshSource().obtain(house, {}, file_);
  EXPECT_EQ(damaged.origin, MeshSource::Origin::Built);
  EXPECT_NE(damaged.bakedProblem.find("damaged"), std::string::npos) << damaged.bakedProblem;
}

}  // namespace
}  // namespace engine::navigation
