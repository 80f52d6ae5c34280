/*
 * A fade is an ordinary engine object that drives and removes itself. FadeTo builds a root kept
 * across scene loads, with a canvas and a cover image that starts transparent; OnFrame then raises
 * the opacity, requests the scene, lowers the opacity and destroys the root. g_current marks the
 * one running fade: FadeTo sets it and OnRemoved clears it, which allows the next.
 */
#include "platform/fader/fader.h"

#include <algorithm>

namespace platform {
namespace {
engine::Ref<Fader> g_current;
}

KEL_DEFINE_TYPE(Fader)
void Fader::Reflect(engine::TypeBuilder<Fader>&) {}

Fader* Fader::Current() { return g_current.get(); }
bool Fader::Fading() { return g_current.get() != nullptr; }

bool Fader::FadeTo(const std::string& scene, const glm::vec4& color, float rate) {
  if (Fading()) {
    engine::Log::Info("Fade to " + scene + " ignored: a fade is already running.");
    return false;
  }
  engine::Engine& e = engine::engine();
  engine::Node* root = e.CreateObject("Fader");
  e.KeepAcrossScenes(root);
  auto* canvas = root->Add<engine::Canvas>();
  canvas->sortingOrder = 32000;  // over every screen, so the finger can't press what is fading away
  engine::Node* cover = e.CreateObject("Cover", root);
  auto* rect = cover->Add<engine::LayoutRect>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  auto* image = cover->Add<engine::Image>();
  // The alpha of the requested colour has no effect, since OnFrame overwrites it with the fade's
  // own.
  image->color = {color.r, color.g, color.b, 0};
  auto* fader = root->Add<Fader>();
  fader->scene_ = scene;
  fader->color_ = color;
  fader->rate_ = rate;
  fader->cover_ = image;
  g_current = fader;
  return true;
}

void Fader::OnFrame() {
  // Capped at 1 so a long frame lands on the target instead of overshooting it. With rate 2 and a
  // 0.1 s frame the step is 0.2, and alpha goes 0, 0.22, 0.396.
  const float step = std::clamp(rate_ * engine::Time::deltaTime(), 0.0f, 1.0f);
  if (phase_ == Phase::Covering) {
    alpha_ += (kCoverTarget - alpha_) * step;
    if (alpha_ >= 1) {
      alpha_ = 1;
      phase_ = Phase::Uncovering;
      engine::engine().LoadScene(scene_);  // replaced at the end of this frame; the cover survives
    }
  } else {
    alpha_ += (kUncoverTarget - alpha_) * step;
    if (alpha_ <= 0) {
      alpha_ = 0;
      engine::Destroy(&node());
    }
  }
  if (cover_) cover_->color.a = alpha_;
}

void Fader::OnRemoved() {
  // The comparison keeps a different Fader's removal from clearing the running one.
  if (g_current.get() == this) g_current.reset();
}

}  // namespace platform
