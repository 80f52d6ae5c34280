#include "shell/loading.h"

namespace game {

KEL_DEFINE_TYPE(loading)
void loading::Reflect(engine::TypeBuilder<loading>&) {}

void loading::OnBegin() { StartRoutine(load()); }

engine::Routine loading::load() {
  co_await engine::WaitSeconds(kShowSeconds);
  co_await engine::NextFrame();
  auto op = engine::engine().LoadSceneInBackground(kMainGame);
  op->activationAllowed = false;
  // A scene that fails to load reports done with an error (already logged by the engine): the
  // screen stays up rather than switching to nothing.
  while (!op->isDone()) {
    if (op->progress() >= 0.9f) op->activationAllowed = true;
    co_await engine::NextFrame();
  }
}

}  // namespace game
