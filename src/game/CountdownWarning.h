#pragma once
// The countdown label's warning: with `threshold` seconds or less left its backing plate (or,
// without one, the label itself) turns `warningColor`, and while the clock runs the label beats
// once a second (it swells and settles), so a player looking at the house notices the time is
// nearly up. Sits on the countdown label; the level manager's clock is all it reads.
#include <glm/vec4.hpp>

#include "engine/engine.h"

namespace game {

class gamemanager;

class CountdownWarning : public engine::Component {
  KEL_COMPONENT(CountdownWarning, engine::Component)
 public:
  float threshold = 10;
  glm::vec4 warningColor{0.96f, 0.26f, 0.21f, 1};
  float pulse = 0.18f;             // how much larger the label grows at the top of a beat
  engine::Image* plate = nullptr;  // the label's backing, tinted with it

  // Whether the warning shows now.
  bool warning() const { return warning_; }

  void OnBegin() override;
  void OnFrame() override;

 private:
  gamemanager* gm_ = nullptr;
  engine::Text* label_ = nullptr;
  glm::vec4 calmColor_{1};
  glm::vec4 calmPlate_{0};
  int calmSize_ = 40;
  float beat_ = 0;
  bool warning_ = false;
};

}  // namespace game
