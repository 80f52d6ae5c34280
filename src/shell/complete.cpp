#include "shell/complete.h"

#include <sstream>

#include "ads/AdController.h"
#include "platform/prefs/prefs.h"
#include "shell/screen_actions.h"

namespace game {

using platform::SavedKeys::GetFloat;
using platform::SavedKeys::GetInt;
using platform::SavedKeys::SetInt;

KEL_DEFINE_TYPE(complete)
void complete::Reflect(engine::TypeBuilder<complete>& r) {
  r.KEL_FIELD(starPercent)
      .KEL_FIELD(stars)
      .KEL_FIELD(tm)
      .KEL_METHOD(starcheck)
      .KEL_METHOD(replaybtn)
      .KEL_METHOD(nextbtn)
      .KEL_METHOD(home);
}

int complete::StarsFor(float percent) {
  if (percent >= kThreeStarPercent) return 3;
  if (percent >= kTwoStarPercent) return 2;
  return 1;  // also a negative share, or no limit to divide by
}

void complete::OnBegin() {
  const int level = GetInt("selected");
  if (tm) tm->text = std::to_string(level);
  PlayScreenSound("win sound");
  const float secondsLeft = GetFloat("leveltime");
  std::ostringstream shown;
  shown << secondsLeft;
  engine::Log::Info(shown.str());
  // In float, as the store holds both: 81 s of 180 lands on exactly 45 %, 108 s on 60 %.
  starPercent = secondsLeft / GetFloat("time" + std::to_string(level)) * 100.0f;
  SetInt("level" + std::to_string(level + 1), 0);
  platform::SavedKeys::Save();
  starcheck();
  SetMusicVolume(1.0f);
  // Owned by the persistent controller, so the request still fires if the player leaves at once.
  if (AdController* ads = Ads("ShowInterstitialAds"))
    ads->Schedule(&AdController::ShowInterstitialAds, kInterstitialDelay);
}

void complete::starcheck() {
  const int score = StarsFor(starPercent);
  for (size_t i = 0; i < stars.size() && i < static_cast<size_t>(score); ++i)
    if (stars[i]) stars[i]->SetShown(true);
  // The latest result replaces the old one, even when it is lower.
  SetInt("star" + std::to_string(GetInt("selected")), score);
  platform::SavedKeys::Save();
}

void complete::replaybtn() {
  FadeToBlack("loading", kFadeRate);  // "selected" unchanged: the same level loads again
  PlayScreenSound("click_2");
}

void complete::nextbtn() {
  const int level = GetInt("selected");
  SetInt("selected", level == kLastLevel ? 1 : level + 1);
  platform::SavedKeys::Save();
  FadeToBlack("loading", kFadeRate);
  PlayScreenSound("click_2");
}

void complete::home() {
  FadeToBlack("menu", kFadeRate);
  PlayScreenSound("click_2");
}

}  // namespace game
