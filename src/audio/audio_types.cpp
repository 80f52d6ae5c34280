/*
 * Touches both players' StaticType() inside a static initializer, so repeated calls do nothing
 * more.
 */
#include "audio/audio_types.h"

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"

namespace game {

void RegisterAudioTypes() {
  static const bool once = [] {
    for (const engine::TypeInfo* t : {&SoundManager::StaticType(), &MusicManager::StaticType()}) (void)t;
    return true;
  }();
  (void)once;
}

}  // namespace game
