#include "game/focus_pause.h"

#include "engine/engine.h"
#include "game/gamemanager.h"
#include "platform/app/application.h"

namespace game {

void PauseOnFocusLoss() {
  static bool listening = false;
  if (listening) return;
  listening = true;
  // The listener outlives every scene: it looks for the level manager each time.
  platform::Application::addFocusListener([](platform::Application::Focus focus) {
    if (focus != platform::Application::Focus::Background || !engine::Engine::current()) return;
    if (auto* level = engine::FindComponent<gamemanager>()) level->pauseForFocusLoss();
  });
}

}  // namespace game
