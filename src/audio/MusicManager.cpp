/*
 * Carries a music player across scene changes and steps its sound output through a song list, with
 * pausing done by disabling that output.
 */
#include "audio/MusicManager.h"

namespace game {

engine::Ref<MusicManager> MusicManager::instance;

KEL_DEFINE_TYPE(MusicManager)
void MusicManager::Reflect(engine::TypeBuilder<MusicManager>& r) {
  r.KEL_FIELD(songs).KEL_FIELD(currentSong).KEL_METHOD(pauseMusic).KEL_METHOD(resumeMusic).KEL_METHOD(changeMusic);
}

void MusicManager::OnCreate() { engine::SingleInstance<MusicManager>::OnCreated(*this, instance); }
void MusicManager::OnBegin() { engine::KeepAcrossScenes(&node()); }
void MusicManager::OnRemoved() { engine::SingleInstance<MusicManager>::OnDestroyed(*this, instance); }

void MusicManager::pauseMusic() { output()->setEnabled(false); }
void MusicManager::resumeMusic() { output()->setEnabled(true); }

void MusicManager::changeMusic() {
  engine::SoundSource* out = output();
  out->Stop();
  if (songs.empty()) return;  // a scene without music plays none
  // Wraps after the last song, and an index out of range also restarts at 0: with three songs, 0
  // goes to 1, while 2, 7 and -1 go to 0.
  if (currentSong >= 0 && currentSong < static_cast<int>(songs.size()) - 1)
    ++currentSong;
  else
    currentSong = 0;
  out->setClip(songs.at(static_cast<size_t>(currentSong)));
  out->Play();
}

}  // namespace game
