#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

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

// The renderer culls back faces: a triangle wound the wrong way is a hole in the house. Every cut
// a part may get, down to the coarsest, whose poles are only two rows away from the equator.
TEST(ShapeMesh, TrianglesFaceOutwardsAndNormalsAreUnit) {
  for (const desktop::RoundDetail detail : {desktop::kFinestRound, desktop::kFewPixelsRound, desktop::RoundDetailFor(1)})
    for (const ShapeCase& c : kShapes) {
      SCOPED_TRACE(std::to_string(detail.segments) + " segments, " + std::to_string(detail.rows) + " rows");
      const auto m = desktop::BuildShapeMesh(c.shape, c.capsuleRatio, detail);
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

// How far a round mesh's outline, seen along `view`, falls inside the circle of radius 0.5 it
// stands for: the most by which its extent in any direction across the view comes short.
float DeepestOutlineGap(const desktop::MeshData& m, glm::vec3 view) {
  view = glm::normalize(view);
  const glm::vec3 side =
      glm::normalize(glm::cross(view, std::abs(view.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0)));
  const glm::vec3 up = glm::cross(side, view);
  float deepest = 0;
  for (int i = 0; i < 1440; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / 1440;
    const glm::vec3 across = std::cos(a) * side + std::sin(a) * up;
    float reach = -1;
    for (const auto& v : m.vertices) reach = std::max(reach, glm::dot(v.position, across));
    deepest = std::max(deepest, 0.5f - reach);
  }
  return deepest;
}

// The cut a part gets for its size on screen keeps its outline within a pixel of the round
// shape's: a sphere from any side, a cylinder's and a capsule's round seen along their axis (up to
// the size where the finest cut is what it gets, as before parts were cut by their size).
TEST(ShapeMesh, CutBySizeOnScreenKeepsTheOutlineWithinHalfAPixel) {
  struct Seen {
    Shape shape;
    glm::vec3 view;
  };
  const Seen seen[] = {{Shape::Sphere, {0, 1, 0}},   {Shape::Sphere, {1, 0, 0}},  {Shape::Sphere, {0.3f, 0.5f, 0.8f}},
                       {Shape::Cylinder, {0, 1, 0}}, {Shape::Capsule, {0, 1, 0}}, {Shape::Cone, {0, 1, 0}}};
  for (float pixelRadius : {0.5f, 4.9f, 6.0f, 8.0f, 14.0f, 25.0f, 30.0f, 40.0f, 58.0f})
    for (const Seen& s : seen) {
      const auto m = desktop::BuildShapeMesh(s.shape, 1, desktop::RoundDetailFor(pixelRadius));
      // A mesh circle of radius 0.5 spans `pixelRadius` pixels: the gap scales by twice that.
      EXPECT_LE(DeepestOutlineGap(m, s.view) * 2 * pixelRadius, 1.0f)
          << "shape " << static_cast<int>(s.shape) << " at " << pixelRadius << " px";
    }
  // Small parts get fewer triangles, and no size gets more than the finest cut.
  const auto triangles = [](float pixelRadius) {
    return desktop::BuildShapeMesh(Shape::Sphere, 1, desktop::RoundDetailFor(pixelRadius)).indices.size();
  };
  EXPECT_LT(triangles(5), triangles(40));
  EXPECT_LT(triangles(40), triangles(80));
  EXPECT_EQ(triangles(500), desktop::BuildShapeMesh(Shape::Sphere, 1, desktop::kFinestRound).indices.size());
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
