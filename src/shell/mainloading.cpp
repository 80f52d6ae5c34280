#include "shell/mainloading.h"

#include "platform/prefs/prefs.h"
#include "shell/screen_actions.h"

namespace game {

KEL_DEFINE_TYPE(mainloading)
void mainloading::Reflect(engine::TypeBuilder<mainloading>&) {}

void mainloading::OnBegin() { StartRoutine(launch()); }

engine::Routine mainloading::launch() {
  // The switches last for one run only: every launch starts with both on.
  platform::SavedKeys::SetInt("sound", 0);
  platform::SavedKeys::SetInt("music", 0);
  platform::SavedKeys::Save();
  co_await engine::WaitSeconds(kShowSeconds);
  FadeToBlack("menu", kFadeRate);
}

}  // namespace game
