/*
 * Plays sounds by name and music by track number through the managers' shared instances, then
 * looks at the clip and playing state of each manager's output and at the recorded plays. The
 * fixture places the persistent services first, because the tests use the instances without a null
 * check. The last test loads a scene holding another copy of both managers and expects the first
 * ones to carry on unchanged.
 */
#include "support/game_fixture.h"

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"

namespace {

using game::MusicManager;
using game::SoundManager;

class Players : public testing_support::GameFixture {
 protected:
  Players() { placePersistentServices(); }
};

TEST_F(Players, OneSoundAtATimeANewOneCutsThePrevious) {
  SoundManager::instance->playsoundcall("typing");
  EXPECT_TRUE(SoundManager::instance->output()->isPlaying());
  SoundManager::instance->playsoundcall("pickup");
  EXPECT_EQ(SoundManager::instance->output()->clip->name, "SFX/pickup");
  // The cut sound still counts as played. This list has the bare names, while the clip's own name
  // includes its folder.
  EXPECT_EQ(sounds(), (std::vector<std::string>{"typing", "pickup"}));
}

TEST_F(Players, ADisabledOutputIsSilentAndAMissingClipPlaysNothing) {
  SoundManager::instance->output()->setEnabled(false);
  SoundManager::instance->playsoundcall("pickup");
  // A play on a disabled output is still recorded, marked as not enabled, so silence can be told
  // from a call that never came.
  auto plays = engine::HeadlessAudioRecorder()->takePlays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_FALSE(plays[0].enabled);
  EXPECT_FALSE(SoundManager::instance->output()->isPlaying());

  SoundManager::instance->output()->setEnabled(true);
  SoundManager::instance->playsoundcall("no such sound");
  // The clip is emptied, so an unknown name cannot sound the previous clip again.
  EXPECT_EQ(SoundManager::instance->output()->clip, nullptr);
  EXPECT_FALSE(SoundManager::instance->output()->isPlaying());
  EXPECT_TRUE(log.lines().empty() || log.lines().back().level != engine::LogLevel::Error);
}

TEST_F(Players, EveryNamedSoundHasAClip) {
  for (const char* name :
       {"click_2", "click", "wrong", "win sound", "pickup", "kids", "product", "Kitchen", "door open", "typing", "yawn"})
    EXPECT_NE(engine::LoadSoundClip(std::string("SFX/") + name), nullptr) << name;
}

TEST_F(Players, ChangeMusicWrapsAroundTheTracks) {
  MusicManager& music = *MusicManager::instance;
  // The first and last tracks are the same clip, so comparing clips cannot tell index 0 from 2;
  // the check on currentSong does.
  music.songs = {engine::LoadSoundClip("Music/sunny_day"), engine::LoadSoundClip("Music/cozy_home"),
                 engine::LoadSoundClip("Music/sunny_day")};
  // Two missing clips would compare equal in the loop below.
  ASSERT_NE(music.songs[0], nullptr);
  // With three tracks, the step from 2 has to wrap to 0.
  for (auto [from, to] : {std::pair{2, 0}, std::pair{0, 1}, std::pair{1, 2}}) {
    music.currentSong = from;
    music.changeMusic();
    EXPECT_EQ(music.currentSong, to);
    EXPECT_EQ(music.output()->clip, music.songs[static_cast<size_t>(to)]);
    EXPECT_TRUE(music.output()->isPlaying());
  }
}

TEST_F(Players, ASecondCopyArrivingWithTheSceneAgainLeavesTheRunningMusicAlone) {
  SoundManager* first = SoundManager::instance.get();
  // An unusual volume marks the running music, as a fresh copy would not carry it.
  MusicManager::instance->output()->setVolume(0.3f);
  ASSERT_TRUE(eng.LoadSceneText(R"({"objects": [
      {"name": "MusicManager", "components": [{"type": "SoundSource"}, {"type": "MusicManager"}]},
      {"name": "SoundManager", "components": [{"type": "SoundSource"}, {"type": "SoundManager"}]}]})",
                                "again.json", "again"));
  // The counts below hold once the new copies have had a frame.
  frames(1);
  EXPECT_EQ(SoundManager::instance.get(), first);
  EXPECT_EQ(eng.FindComponents<SoundManager>().size(), 1u);
  EXPECT_EQ(eng.FindComponents<MusicManager>().size(), 1u);
  EXPECT_FLOAT_EQ(MusicManager::instance->output()->volume, 0.3f);
}

}  // namespace
