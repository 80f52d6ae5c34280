/*
 * Swings a label sideways along a fading sine and returns it to rest: shake() records the resting
 * x, OnFrame offsets from it, and settle() restores it on time-out or disabling.
 */
#include "game/EntryShake.h"

#include <algorithm>
#include <cmath>

namespace game {

KEL_DEFINE_TYPE(EntryShake)

void EntryShake::Reflect(engine::TypeBuilder<EntryShake>& r) {
  r.KEL_FIELD(duration).KEL_FIELD(distance).KEL_FIELD(swings);
}

void EntryShake::shake() {
  // A restart mid-shake keeps the first homeX_; reading the position again then would make a
  // swung-out spot the new home.
  if (!shaking_) {
    rect_ = Get<engine::LayoutRect>();
    if (!rect_) return;
    homeX_ = rect_->anchoredPosition.x;
  }
  elapsed_ = 0;
  shaking_ = true;
}

void EntryShake::OnFrame() {
  if (!shaking_) return;
  elapsed_ += engine::Time::realDeltaTime();
  if (elapsed_ >= duration || duration <= 0) return settle();
  const float t = elapsed_ / duration;
  // Whole swings that die away: it starts and ends at home, with no jump either way.
  const float swing = std::sin(t * static_cast<float>(swings) * 2 * 3.14159265f);
  rect_->anchoredPosition.x = homeX_ + distance * (1 - t) * swing;
}

void EntryShake::settle() {
  if (rect_) rect_->anchoredPosition.x = homeX_;
  shaking_ = false;
}

void ShakeEntry(engine::Text* label) {
  if (!label) return;
  if (auto* s = label->node().Get<EntryShake>()) s->shake();
}

}  // namespace game
