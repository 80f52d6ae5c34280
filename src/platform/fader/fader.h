#pragma once
// The scene-transition fader: covers the screen with a colour, loads the named scene once the
// cover is opaque, and uncovers the new scene. Each frame the cover's opacity closes the fraction
// (rate × frame time) of its distance to a target just beyond full (fading out: just below zero),
// so larger rates are faster. It advances with scaled time.
#include <string>

#include <glm/vec4.hpp>

#include "engine/engine.h"

namespace platform {

class Fader : public engine::Component {
  KEL_COMPONENT(Fader, engine::Component)
 public:
  // Returns at once. A fade already in progress keeps going and this request is dropped (with a
  // log line): two fades racing would load two scenes.
  static bool FadeTo(const std::string& scene, const glm::vec4& color, float rate);
  static bool Fading();
  static Fader* Current();

  static constexpr float kCoverTarget = 1.1f;
  static constexpr float kUncoverTarget = -0.1f;

  enum class Phase { Covering, Uncovering };
  float alpha() const { return alpha_; }
  Phase phase() const { return phase_; }
  const std::string& scene() const { return scene_; }
  glm::vec4 color() const { return {color_.r, color_.g, color_.b, alpha_}; }

  void OnFrame() override;
  void OnRemoved() override;

 private:
  std::string scene_;
  glm::vec4 color_{0, 0, 0, 1};
  float rate_ = 1;
  float alpha_ = 0;
  Phase phase_ = Phase::Covering;
  engine::Image* cover_ = nullptr;
};

}  // namespace platform
