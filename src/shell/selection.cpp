/*
 * Shows the level tiles from the saved keys and starts the chosen level. On opening, the locks of
 * open levels are hidden and earned stars are shown; neither pass puts a lock back or takes a star
 * away, so both rely on the scene starting with locks shown and stars hidden. Indexes count from
 * 0, while the key names and the stored level number count from 1.
 */
#include "shell/selection.h"

#include "ads/AdController.h"
#include "platform/prefs/prefs.h"
#include "shell/screen_actions.h"

namespace game {

KEL_DEFINE_TYPE(selection)
void selection::Reflect(engine::TypeBuilder<selection>& r) {
  r.KEL_FIELD(lockimgs)
      .KEL_FIELD(stars)
      .KEL_FIELD(a)
      .KEL_METHOD(selectedlevels)
      .KEL_METHOD(backbtn)
      .KEL_METHOD(starcheck)
      .KEL_METHOD(lockchecking);
}

void selection::OnBegin() {
  lockchecking();
  starcheck();
}

void selection::lockchecking() {
  engine::Node* newest = nullptr;
  for (size_t i = 0; i < lockimgs.size(); ++i)
    if (platform::SavedKeys::GetInt("level" + std::to_string(i + 1)) == 0 && lockimgs[i]) {
      lockimgs[i]->SetShown(false);
      // Later open levels overwrite earlier ones, so with levels 1 to 3 open the tile of level 3
      // is kept.
      if (i < stars.size()) newest = stars[i];
    }
  // Return plays on: the keys start on the newest level open, the one a returning player wants.
  if (engine::Button* tile = newest ? newest->Get<engine::Button>() : nullptr) tile->focusFirst = true;
}

void selection::starcheck() {
  for (size_t i = 0; i < stars.size(); ++i) {
    const int earned = platform::SavedKeys::GetInt("star" + std::to_string(i + 1));
    if (earned < 1 || earned > 3 || !stars[i]) continue;
    // Two earned stars show children 3 and 4 of the tile.
    for (size_t s = 0; s < static_cast<size_t>(earned); ++s)
      if (engine::Node* star = stars[i]->child(kFirstStarChild + s)) star->SetShown(true);
    engine::Log::Info(earned == 3 ? "3 star" : earned == 2 ? "2 star" : "one star");
  }
}

void selection::selectedlevels(int index) {
  if (index < 0 || static_cast<size_t>(index) >= lockimgs.size()) {
    engine::Log::Error("selectedlevels: no level tile " + std::to_string(index));
    return;
  }
  // The lock picture decides, as the player sees it, not a fresh read of the key.
  engine::Node* lock = lockimgs[static_cast<size_t>(index)];
  // A tile with no lock node counts as open.
  if (lock && lock->shownInTree()) {
    engine::Log::Info("locked");
    return;
  }
  // Saved before the fade is requested, so the number is stored before the next scene needs it;
  // index 4 stores level 5.
  platform::SavedKeys::SetInt("selected", index + 1);
  platform::SavedKeys::Save();
  FadeToBlack("loading", kPlayFadeRate);
  PlayScreenSound("click_2");
  if (AdController* ads = Ads("ShowInterstitialAds")) ads->ShowInterstitialAds();
}

void selection::backbtn() {
  FadeToBlack("menu", kBackFadeRate);
  PlayScreenSound("click_2");
  if (AdController* ads = Ads("ShowInterstitialAds")) ads->ShowInterstitialAds();
}

}  // namespace game
