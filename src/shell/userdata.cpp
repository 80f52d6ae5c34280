#include "shell/userdata.h"

#include "platform/prefs/prefs.h"

namespace game {

using platform::SavedKeys::SetFloat;
using platform::SavedKeys::SetInt;

engine::Ref<userdata> userdata::instance;

KEL_DEFINE_TYPE(userdata)
void userdata::Reflect(engine::TypeBuilder<userdata>&) {}

void userdata::OnCreate() { engine::SingleInstance<userdata>::OnCreated(*this, instance); }
void userdata::OnRemoved() { engine::SingleInstance<userdata>::OnDestroyed(*this, instance); }

void userdata::OnBegin() {
  // Only the marker's presence matters: whatever it holds, a later launch changes nothing.
  if (platform::SavedKeys::HasKey("settingsDone2254")) return;
  SeedFirstRun();
}

void SeedFirstRun() {
  SetInt("settingsDone2254", 45827);
  SetInt("level1", 0);
  for (int n = 2; n <= 10; ++n) SetInt("level" + std::to_string(n), 1);
  // The first-run limits are the main game's level rows (firstRunLimit), which also repair a
  // damaged one. They are written here again because the launch seeds them before that scene is
  // ever loaded and the shell may not reach the game; a game test holds the two the same.
  SetFloat("time1", 180.0f);
  SetFloat("time2", 140.0f);
  for (int n = 3; n <= 10; ++n) SetFloat("time" + std::to_string(n), 180.0f);
  for (int n = 1; n <= 10; ++n) SetInt("star" + std::to_string(n), 0);
  platform::SavedKeys::Save();
}

}  // namespace game
