#include "shell/mainloading.h"

#include "platform/prefs/prefs.h"
#include "shell/screen_actions.h"

namespace game {

KEL_DEFINE_TYPE(mainloading)
void mainloading::Reflect(engine::TypeBuilder<mainloading>&) {}

void mainloading::Start() { StartCoroutine(launch()); }

engine::Routine mainloading::launch() {
  // The switches last for one run only: every launch starts with both on.
  platform::PlayerPrefs::SetInt("sound", 0);
  platform::PlayerPrefs::SetInt("music", 0);
  platform::PlayerPrefs::Save();
  co_await engine::WaitForSeconds(kShowSeconds);
  FadeToBlack("menu", kFadeRate);
}

}  // namespace game
