/*
 * Checks how the friction values of two materials merge into one coefficient, first as plain
 * arithmetic on contactFriction and then as motion in a stepped world. The incline fixture lays
 * one crate on a tilted slope, and its test gives that crate each material in turn, so pose and
 * velocity have to be put back before every measurement.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/friction_combine.h"
#include "scene_helpers.h"

namespace physics_test {
namespace {

TEST(FrictionCombine, HigherPriorityModeDecidesInEitherOrder) {
  using C = FrictionCombine;
  struct Case {
    float a;
    C modeA;
    float b;
    C modeB;
    float expected;
  };
  // The rows pin the order Average, Minimum, Multiply, Maximum, with the later mode deciding.
  // Minimum against Multiply on 0.5 and 0.4 gives the product 0.2, not the smaller 0.4.
  const Case cases[] = {
      {0.2f, C::Average, 0.6f, C::Average, 0.4f},
      {0.25f, C::Multiply, 0.6f, C::Average, 0.15f},  // frictionPhysics on a default floor
      {1.f, C::Maximum, 0.6f, C::Average, 1.f},       // maxFrictionPhysics
      {0.f, C::Minimum, 0.6f, C::Average, 0.f},       // slippyPhysics
      {0.5f, C::Minimum, 0.4f, C::Multiply, 0.2f},
      {0.5f, C::Minimum, 0.4f, C::Maximum, 0.5f},
      {0.5f, C::Multiply, 0.4f, C::Maximum, 0.5f},
      {0.3f, C::Minimum, 0.9f, C::Average, 0.3f},
  };
  for (const Case& c : cases) {
    // Static and dynamic value are equal here, so only the mode can change the result.
    const Material a{c.a, c.a, c.modeA};
    const Material b{c.b, c.b, c.modeB};
    EXPECT_FLOAT_EQ(contactFriction(a, b, 0.f), c.expected) << c.a << " vs " << c.b;
    EXPECT_FLOAT_EQ(contactFriction(b, a, 0.f), c.expected) << c.b << " vs " << c.a;
  }
}

TEST(FrictionCombine, StaticValueHoldsDynamicValueSlides) {
  const Material rubber{0.9f, 0.5f, FrictionCombine::Average};
  const Material floor{0.7f, 0.3f, FrictionCombine::Average};
  // At rest the first values count, (0.9 + 0.7) / 2 = 0.8; at speed 2 the second ones do, (0.5 +
  // 0.3) / 2 = 0.4.
  EXPECT_FLOAT_EQ(contactFriction(rubber, floor, 0.f), 0.8f);
  EXPECT_FLOAT_EQ(contactFriction(rubber, floor, 2.f), 0.4f);
}

// A flat crate on a 20° incline (tan 20° ~ 0.36) of a smooth 0.3 material. Bullet's own
// multiplying would let every crate here slide.
struct FrictionIncline : ::testing::Test {
  World world;
  BodyId crate = 0;
  glm::vec3 start{0.f};

  void SetUp() override {
    const glm::quat tilt = glm::angleAxis(glm::radians(20.f), glm::vec3(0.f, 0.f, 1.f));
    BodyDesc slope = staticBox({0.f, 0.f, 0.f}, {5.f, 0.5f, 5.f});
    slope.rotation = tilt;
    slope.material = {0.3f, 0.3f, FrictionCombine::Average};
    world.add(slope);
    BodyDesc box = staticBox({0.f, 0.f, 0.f}, {0.5f, 0.1f, 0.5f});
    box.kind = BodyKind::Dynamic;
    box.freezeRotation = true;
    box.rotation = tilt;
    // Half thicknesses 0.5 + 0.1 = 0.6 along the tilted normal put the crate's underside right on
    // the slope.
    box.position = tilt * glm::vec3(0.f, 0.6f, 0.f);
    crate = world.add(box);
    start = box.position;
  }
  float slidAfter(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) world.step(kStep);
    return glm::length(world.position(crate) - start);
  }
};

TEST_F(FrictionIncline, GameMaterialsHoldOrSlide) {
  struct Case {
    const char* name;
    Material material;
    bool slides;
  };
  // Against the slope's 0.3, average 0.6 gives 0.45, above 0.36, and holds; frictionPhysics gives
  // 0.25 x 0.3 = 0.075 and slides.
  const Case cases[] = {
      {"maxFrictionPhysics", kMaxFrictionPhysics, false},
      {"average 0.6", Material{0.6f, 0.6f, FrictionCombine::Average}, false},
      {"frictionPhysics", kFrictionPhysics, true},
      {"slippyPhysics", kSlippyPhysics, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.setMaterial(crate, c.material);
    world.setPose(crate, start, world.rotation(crate));
    world.setLinearVelocity(crate, glm::vec3(0.f));
    const float slid = slidAfter(1.f);
    if (c.slides) {
      EXPECT_GT(slid, 0.5f);
    } else {
      EXPECT_LT(slid, 0.02f);
    }
  }
}

}  // namespace
}  // namespace physics_test
