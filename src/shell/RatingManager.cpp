#include "shell/RatingManager.h"

#include "platform/app/local_time.h"
#include "platform/prefs/prefs.h"
#include "shell/PopUpManager.h"

namespace game {

using platform::SavedKeys::GetInt;
using platform::SavedKeys::GetString;
using platform::SavedKeys::SetInt;
using platform::SavedKeys::SetString;

KEL_DEFINE_TYPE(RatingManager)
void RatingManager::Reflect(engine::TypeBuilder<RatingManager>&) {}

int RatingManager::MinutesComponent(int64_t elapsedSeconds) {
  // Truncating like the seconds themselves: a clock set back gives a negative part, never 5 or more.
  return static_cast<int>(elapsedSeconds / 60 % 60);
}

void RatingManager::OnBegin() {
  if (GetInt("NeverRate") != 0) return;
  if (GetInt("GettingFirstInstance") == 0) {
    SetString("oldDateTime", platform::FormatLocalDateTime(platform::LocalNow()));
    SetInt("GettingFirstInstance", 1);
    platform::SavedKeys::Save();
  }
  const std::string stored = GetString("oldDateTime");
  const std::optional<platform::LocalDateTime> since = platform::ParseLocalDateTime(stored);
  if (!since) {
    // Left as it is: a later version that reads this form may still use it.
    engine::Log::Info("Rating check skipped: \"" + stored + "\" is not a date and time.");
    return;
  }
  const platform::LocalDateTime now = platform::LocalNow();
  const int64_t elapsed = platform::SecondsBetween(*since, now);
  engine::Scene* scene = engine::engine().activeScene();
  if (!scene || scene->buildIndex != kMenuBuildIndex) return;
  if (MinutesComponent(elapsed) < kMinutesBetweenRequests) return;
  PopUpManager* popups = engine::FindComponent<PopUpManager>();
  if (!popups) return;
  popups->showRatingPopup();
  // Not saved here: it reaches the disk with the next save of any component.
  SetString("oldDateTime", platform::FormatLocalDateTime(now));
}

}  // namespace game
