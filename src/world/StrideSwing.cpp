#include "world/StrideSwing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

#include "engine/lang/bit_cast.h"

namespace game {

namespace {
constexpr float kTwoPi = 6.2831853f;
// How quickly the swing opens up when walking starts and closes when it stops, per second.
constexpr float kEase = 6.0f;
}  // namespace

KEL_DEFINE_TYPE(StrideSwing)

void StrideSwing::Reflect(engine::TypeBuilder<StrideSwing>& r) {
  r.KEL_FIELD(hipL)
      .KEL_FIELD(hipR)
      .KEL_FIELD(shoulderL)
      .KEL_FIELD(shoulderR)
      .KEL_FIELD(swing)
      .KEL_FIELD(armSwing)
      .KEL_FIELD(strideLength)
      .KEL_FIELD(fullSpeed);
}

void StrideSwing::OnBegin() { last_ = transform().position(); }

void StrideSwing::OnFrame() {
  const float dt = engine::Time::deltaTime();
  const glm::vec3 here = transform().position();
  glm::vec3 moved = here - last_;
  last_ = here;
  if (!(dt > 0)) return;
  moved.y = 0;
  float travelled = glm::length(moved);
  // A teleport (a chore placing her elsewhere) is not a step.
  if (travelled > fullSpeed * 4 * dt + 0.5f) travelled = 0;
  const float speed = travelled / dt;
  const float wanted = std::clamp(speed / std::max(fullSpeed, 0.01f), 0.0f, 1.0f);
  // Standing still, the swing closes, so the legs come together rather than freezing mid-stride.
  width_ += (wanted - width_) * std::clamp(kEase * dt, 0.0f, 1.0f);
  if (strideLength > 0) phase_ = std::fmod(phase_ + travelled / strideLength * kTwoPi, kTwoPi);
  pose(swing * width_ * std::sin(phase_));
}

void StrideSwing::pose(float degrees) {
  angle_ = degrees;
  const float arms = swing != 0 ? -degrees * armSwing / swing : 0;
  turn(hipL, degrees, posed_[0]);
  turn(hipR, -degrees, posed_[1]);
  turn(shoulderL, arms, posed_[2]);
  turn(shoulderR, -arms, posed_[3]);
}

void StrideSwing::turn(engine::Node* bone, float degrees, Posed& last) {
  if (!bone) return;
  engine::Transform& t = bone->transform();
  // Standing, the angles stay the same frame after frame; setting them again would change nothing
  // but mark the limb and all below it as moved. (Compared bit for bit: -0 turns another way than 0.)
  if (last.set && engine::bitCast<std::uint32_t>(degrees) == engine::bitCast<std::uint32_t>(last.degrees) &&
      t.localRotation() == last.rotation)
    return;
  t.setLocalEulerAngles({degrees, 0, 0});
  last = {true, degrees, t.localRotation()};
}

}  // namespace game
