#include <gtest/gtest.h>

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "desktop/shape_mesh.h"

namespace {

using engine::Shape;

struct ShapeCase {
  Shape shape;
  float capsuleRatio;
  const char* name;
};

const ShapeCase kShapes[] = {
    {Shape::Box, 2, "box"},
    {Shape::Sphere, 2, "sphere"},
    {Shape::Capsule, 2, "capsule"},
    {Shape::Capsule, 1, "round capsule"},
    {Shape::Capsule, 5, "long capsule"},
    {Shape::Cylinder, 2, "cylinder"},
    {Shape::Cone, 2, "cone"},
    {Shape::Plane, 2, "plane"},
};

TEST(ShapeMesh, FillsTheUnitExtentSoSizeIsAPlainScale) {
  for (const ShapeCase& c : kShapes) {
    const auto m = desktop::BuildShapeMesh(c.shape, c.capsuleRatio);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    const float flat = c.shape == Shape::Plane ? 0.0f : 0.5f;
    EXPECT_NEAR(lo.x, -0.5f, 1e-4) << c.name;
    EXPECT_NEAR(hi.x, 0.5f, 1e-4) << c.name;
    EXPECT_NEAR(lo.y, -flat, 1e-4) << c.name;
    EXPECT_NEAR(hi.y, flat, 1e-4) << c.name;
    EXPECT_NEAR(lo.z, -0.5f, 2e-2) << c.name;  // round shapes touch ±0.5 only where a segment lands
    EXPECT_NEAR(hi.z, 0.5f, 2e-2) << c.name;
  }
}

// The renderer culls back faces: a triangle wound the wrong way is a hole in the house.
TEST(ShapeMesh, TrianglesFaceOutwardsAndNormalsAreUnit) {
  for (const ShapeCase& c : kShapes) {
    const auto m = desktop::BuildShapeMesh(c.shape, c.capsuleRatio);
    ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
    ASSERT_FALSE(m.indices.empty()) << c.name;
    int inward = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const auto& a = m.vertices.at(m.indices[i]);
      const auto& b = m.vertices.at(m.indices[i + 1]);
      const auto& d = m.vertices.at(m.indices[i + 2]);
      const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      if (glm::length(face) < 1e-9f) continue;  // a sliver at a pole
      if (glm::dot(face, a.normal + b.normal + d.normal) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << c.name;
    for (const auto& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4) << c.name;
  }
}

TEST(ShapeMesh, CapsuleKeepsRoundEndsAtAnyRatio) {
  // Its ends are half-spheres of the width: with ratio r the straight part is (r - 1) / r of the height.
  for (float ratio : {1.0f, 2.0f, 4.0f}) {
    const auto m = desktop::BuildShapeMesh(Shape::Capsule, ratio);
    float widestLow = 1;  // lowest height at which the capsule reaches its full width
    for (const auto& v : m.vertices)
      if (glm::length(glm::vec2(v.position.x, v.position.z)) > 0.4999f) widestLow = std::min(widestLow, v.position.y);
    const float straightHalf = 0.5f * (ratio - 1) / ratio;
    EXPECT_NEAR(widestLow, -straightHalf, 1e-3) << ratio;
  }
}

}  // namespace
