// Clips loaded by name are kept while their files stay as they were, and read again when a file
// changes, appears or the resource folder moves.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/resources.h"

namespace {

namespace fs = std::filesystem;

// A 16-bit PCM file of `frames` silent frames at 8 kHz, mono.
void writeWav(const fs::path& file, uint32_t frames) {
  // Makes missing folders too, so a test can write into a resource folder that does not exist yet.
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // Writes the bytes in the machine's own order, which matches the little-endian WAV format on
  // little-endian machines.
  const auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // Two bytes a sample: 8000 frames make 16000 bytes and last one second at 8 kHz.
  const uint32_t bytes = frames * 2;
  out.write("RIFF", 4);
  // Counts everything after this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the
  // data header, plus the samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(16000);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out << std::string(bytes, '\0');
}

class ClipFiles : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kel-clips-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern must be a writable array and is read only
    // afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    // The resource root is shared by the whole process, so it is kept here and put back in
    // TearDown.
    saved_ = engine::Resources::ResourceRoot();
    engine::Resources::SetResourceRoot(root_ / "one");
  }
  void TearDown() override {
    engine::Resources::SetResourceRoot(saved_);
    fs::remove_all(root_);
  }
  fs::path root_, saved_;
};

TEST_F(ClipFiles, AClipIsKeptWhileItsFileStaysAndReadAgainWhenItChanges) {
  EXPECT_EQ(engine::LoadSoundClip("SFX/beep"), nullptr) << "no file yet";
  writeWav(root_ / "one/SFX/beep.wav", 8000);
  const auto first = engine::LoadSoundClip("SFX/beep");
  ASSERT_NE(first, nullptr) << "a file that appears is found";
  EXPECT_FLOAT_EQ(first->length, 1.0f);
  EXPECT_EQ(engine::LoadSoundClip("SFX/beep"), first) << "kept";

  writeWav(root_ / "one/SFX/beep.wav", 4000);
  const auto rewritten = engine::LoadSoundClip("SFX/beep");
  ASSERT_NE(rewritten, nullptr);
  EXPECT_FLOAT_EQ(rewritten->length, 0.5f) << "a rewritten file is read again";

  // Same name but a different length, so the two seconds measured below show which folder was
  // read.
  writeWav(root_ / "two/SFX/beep.wav", 16000);
  engine::Resources::SetResourceRoot(root_ / "two");
  const auto moved = engine::LoadSoundClip("SFX/beep");
  ASSERT_NE(moved, nullptr);
  EXPECT_FLOAT_EQ(moved->length, 2.0f) << "the folder moved: the clip comes from the new one";

  fs::remove(root_ / "two/SFX/beep.wav");
  EXPECT_EQ(engine::LoadSoundClip("SFX/beep"), nullptr) << "a removed file is gone";
}

}  // namespace
