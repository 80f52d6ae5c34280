#include "game/CountdownWarning.h"

#include <cmath>

#include "game/gamemanager.h"

namespace game {

KEL_DEFINE_TYPE(CountdownWarning)

void CountdownWarning::Reflect(engine::TypeBuilder<CountdownWarning>& r) {
  r.KEL_FIELD(threshold).KEL_FIELD(warningColor).KEL_FIELD(pulse).KEL_FIELD(plate);
}

void CountdownWarning::OnBegin() {
  gm_ = engine::FindComponent<gamemanager>();
  label_ = Get<engine::Text>();
  if (label_) {
    calmColor_ = label_->color;
    calmSize_ = label_->fontSize;
  }
  if (plate) calmPlate_ = plate->color;
}

void CountdownWarning::OnFrame() {
  if (!gm_ || !label_) return;
  // Before the clock first runs the label reads --:--; a level whose limit is short must not
  // start in alarm.
  const bool now = gm_->timer <= threshold && (gm_->timeCheck || gm_->timer <= 0);
  if (now) {
    if (gm_->timeCheck) beat_ += engine::Time::deltaTime();
    // A quick swell at the start of each second, then rest: a heartbeat rather than a wobble.
    const float phase = beat_ - std::floor(beat_);
    const float swell = phase < 0.35f ? std::sin(phase / 0.35f * 3.14159265f) : 0.0f;
    label_->fontSize = static_cast<int>(std::lround(static_cast<float>(calmSize_) * (1 + pulse * swell)));
    // With a plate the plate turns red under the light figures (red on dark reads poorly);
    // without one the figures do.
    if (plate)
      plate->color = glm::vec4(glm::vec3(warningColor), std::max(calmPlate_.a, 0.9f));
    else
      label_->color = warningColor;
  } else if (warning_) {
    label_->color = calmColor_;
    label_->fontSize = calmSize_;
    if (plate) plate->color = calmPlate_;
    beat_ = 0;
  }
  warning_ = now;
}

}  // namespace game
