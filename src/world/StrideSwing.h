#pragma once
// Walking legs for the primitive people: the hips (and the shoulders, the other way) swing to and
// fro as the figure travels, one full step cycle per `strideLength` of ground covered, and settle
// back when it stands. Driven by how far the figure actually moved, so a character pushed by the
// stick, a path agent or a clip all walk alike, and nothing moves while the game is paused.
#include "engine/engine.h"

namespace game {

class StrideSwing : public engine::Component {
  KEL_COMPONENT(StrideSwing, engine::Component)
 public:
  engine::Node* hipL = nullptr;
  engine::Node* hipR = nullptr;
  engine::Node* shoulderL = nullptr;  // optional
  engine::Node* shoulderR = nullptr;
  float swing = 34;           // degrees at a full stride
  float armSwing = 22;        // degrees
  float strideLength = 1.1f;  // metres per left-right cycle
  float fullSpeed = 1.6f;     // metres per second at which the swing is widest

  // The hips' present angle, degrees (the left leg's; the right one is its opposite).
  float angle() const { return angle_; }

  void OnBegin() override;
  void OnFrame() override;

 private:
  // What a limb was last turned to, so that an unchanged angle is not set again.
  struct Posed {
    bool set = false;
    float degrees = 0;
    glm::quat rotation{1, 0, 0, 0};
  };
  void pose(float degrees);
  void turn(engine::Node* bone, float degrees, Posed& last);

  glm::vec3 last_{0};
  float phase_ = 0;
  float width_ = 0;  // 0 standing … 1 striding
  float angle_ = 0;
  Posed posed_[4];  // hipL, hipR, shoulderL, shoulderR
};

}  // namespace game
