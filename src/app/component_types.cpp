/*
 * Calls each library's registration in turn; GameApp::start runs this before loading a scene, and
 * a new library with component types needs its own call added here.
 */
#include "app/component_types.h"

#include "ads/ads_types.h"
#include "audio/audio_types.h"
#include "engine/engine_types.h"
#include "game/game_types.h"
#include "platform/platform_types.h"
#include "shell/shell_types.h"
#include "world/world_types.h"

namespace app {

void RegisterComponentTypes() {
  engine::RegisterEngineTypes();
  platform::RegisterPlatformTypes();
  game::RegisterAudioTypes();
  game::RegisterAdTypes();
  game::RegisterShellTypes();
  game::RegisterWorldTypes();
  game::RegisterLevelPlayTypes();
}

}  // namespace app
