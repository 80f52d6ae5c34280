#pragma once
// The web program's saves and sound until the browser's own back ends are in: the saves are kept
// in memory for the tab's life and the sound is silent. The calls are the ones the browser's
// storage and Web Audio take the place of.
#include <memory>

namespace engine {
class AudioBackend;
}
namespace platform {
class KeyValueStore;
}

namespace app::web {

std::unique_ptr<platform::KeyValueStore> OpenSaveStore();
std::unique_ptr<engine::AudioBackend> OpenSoundOutput();

}  // namespace app::web
