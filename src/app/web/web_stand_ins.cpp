/*
 * Each call hands its caller sole ownership of a back end that needs no browser service, and
 * opening the save store also logs its limit.
 */
#include "app/web/web_stand_ins.h"

#include "desktop/silent_audio.h"
#include "engine/core/log.h"
#include "platform/kvstore/kvstore.h"

namespace app::web {

std::unique_ptr<platform::KeyValueStore> OpenSaveStore() {
  engine::Log::Info("saves are kept for this tab only (the browser's storage is not wired in this build)");
  return platform::MakeMemoryStore();
}

std::unique_ptr<engine::AudioBackend> OpenSoundOutput() { return std::make_unique<desktop::SilentAudio>(); }

}  // namespace app::web
