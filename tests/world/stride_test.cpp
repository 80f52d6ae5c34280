// The people's walk: the legs swing while a figure travels and come together when it stops.
#include <algorithm>
#include <cmath>

#include "platform/touch/joystick.h"
#include "world/StrideSwing.h"
#include "world_fixture.h"

namespace world_test {
namespace {

class Stride : public WorldFixture {
 protected:
  game::StrideSwing* mothersWalk() { return must("Mother")->Get<game::StrideSwing>(); }
  // The widest swing of her hips over `n` frames, in degrees.
  float widestOver(int n) {
    float widest = 0;
    for (int i = 0; i < n; ++i) {
      frames(1);
      widest = std::max(widest, std::abs(mothersWalk()->angle()));
    }
    return widest;
  }
};

TEST_F(Stride, HerLegsSwingWhileSheWalksAndComeTogetherWhenSheStops) {
  playLevel(6);
  ASSERT_NE(mothersWalk(), nullptr);
  EXPECT_LT(widestOver(30), 1.0f) << "standing still";
  auto* stick = eng.FindComponent<platform::Joystick>();
  ASSERT_NE(stick, nullptr);
  stick->SetAxes(0, 1);
  const float striding = widestOver(90);
  EXPECT_GT(striding, 15.0f) << "a step a player can see";
  const glm::vec3 left = must("Mother/HipL")->transform().localEulerAngles();
  const glm::vec3 right = must("Mother/HipR")->transform().localEulerAngles();
  EXPECT_NEAR(std::remainder(left.x + right.x, 360.0f), 0.0f, 0.1f) << "one leg forward, the other back";
  stick->SetAxes(0, 0);
  seconds(1.5);
  EXPECT_LT(std::abs(mothersWalk()->angle()), 2.0f);
}

TEST_F(Stride, ALimbTurnedByAnythingElseIsTurnedBackEvenWhileTheSwingStandsStill) {
  playLevel(6);
  seconds(25);  // long enough standing for the closing swing to settle on one angle
  const float settled = mothersWalk()->angle();
  frames(1);
  ASSERT_EQ(mothersWalk()->angle(), settled);
  engine::Transform& hip = must("Mother/HipL")->transform();
  const glm::quat posed = hip.localRotation();
  hip.setLocalEulerAngles({40, 0, 0});
  frames(1);
  EXPECT_EQ(hip.localRotation(), posed);
}

TEST_F(Stride, APlacedCharacterDoesNotStride) {
  playLevel(6);
  frames(5);
  must("Mother")->transform().setPosition(must("Mother")->transform().position() + glm::vec3(3, 0, 0));
  EXPECT_LT(widestOver(10), 1.0f);
}

}  // namespace
}  // namespace world_test
