/*
 * Restores the music volume and requests an interstitial as soon as the screen opens, then lets
 * the buttons fade to another scene or ask for a rating.
 */
#include "shell/failed.h"

#include "ads/AdController.h"
#include "shell/screen_actions.h"

namespace game {

KEL_DEFINE_TYPE(failed)
void failed::Reflect(engine::TypeBuilder<failed>& r) { r.KEL_METHOD(replaybtn).KEL_METHOD(rateus).KEL_METHOD(home); }

void failed::OnBegin() {
  SetMusicVolume(1.0f);  // the main game plays it quieter
  if (AdController* ads = Ads("ShowInterstitialAds")) ads->ShowInterstitialAds();
}

void failed::replaybtn() {
  // "selected" is not changed, so the same level loads again.
  FadeToBlack("loading", kFadeRate);
  PlayScreenSound("click_2");
}

void failed::rateus() {
  if (AdController* ads = Ads("RateUs")) ads->RateUs();
  PlayScreenSound("click_2");
}

void failed::home() {
  FadeToBlack("menu", kFadeRate);
  PlayScreenSound("click_2");
}

}  // namespace game
