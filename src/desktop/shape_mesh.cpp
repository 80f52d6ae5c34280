#include "desktop/shape_mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace desktop {
namespace {

using Detail = RoundDetail;

// The cuts a round part may get, coarsest first. On a sphere of radius r cut into segments of
// angle a and rows of angle b the deepest point of a face, its middle, lies r (1 - cos(a/2) cos(b/2))
// inside; the other shapes' faces are shallower, and a part's mesh is an affine image of its unit
// mesh, so that bound holds with r the part's largest radius.
constexpr Detail kCuts[] = {{6, 2}, {8, 2}, {12, 3}, {16, 4}, {20, 5}, kFinestRound};
constexpr float kOutlinePixels = 1.0f;

void addQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (glm::vec3 p : {a, b, c, d}) m.vertices.push_back({p, n});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData box() {
  MeshData m;
  const float h = 0.5f;
  // Each face listed counter-clockwise as seen from outside.
  addQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  addQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
  addQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  addQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  addQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
  addQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  return m;
}

MeshData plane() {
  MeshData m;
  addQuad(m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  return m;
}

// A surface of revolution around +y from a profile of (radius, y, normal-in-profile) points,
// bottom to top.
struct ProfilePoint {
  float radius, y;
  glm::vec2 normal;  // (outward, up)
};

MeshData revolve(const std::vector<ProfilePoint>& profile, const Detail& detail) {
  MeshData m;
  const int rows = static_cast<int>(profile.size());
  for (int r = 0; r < rows; ++r) {
    for (int s = 0; s <= detail.segments; ++s) {
      const float a = glm::two_pi<float>() * static_cast<float>(s) / detail.segments;
      const float cx = std::cos(a), sz = std::sin(a);
      const ProfilePoint& p = profile[static_cast<size_t>(r)];
      m.vertices.push_back({{p.radius * cx, p.y, p.radius * sz},
                            glm::normalize(glm::vec3(p.normal.x * cx, p.normal.y, p.normal.x * sz))});
    }
  }
  const auto stride = static_cast<std::uint32_t>(detail.segments + 1);
  for (std::uint32_t r = 0; r + 1 < static_cast<std::uint32_t>(rows); ++r)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(detail.segments); ++s) {
      const std::uint32_t a = r * stride + s, b = a + 1, c = a + stride, d = c + 1;
      // Going round in +angle is clockwise seen from above, so the outward winding is a, c, b.
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  return m;
}

void addCap(MeshData& m, float y, float radius, bool up, const Detail& d) {
  const auto center = static_cast<std::uint32_t>(m.vertices.size());
  const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
  m.vertices.push_back({{0, y, 0}, n});
  for (int s = 0; s <= d.segments; ++s) {
    const float a = glm::two_pi<float>() * static_cast<float>(s) / d.segments;
    m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, n});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(d.segments); ++s) {
    const std::uint32_t a = center + 1 + s, b = a + 1;
    if (up)
      m.indices.insert(m.indices.end(), {center, b, a});
    else
      m.indices.insert(m.indices.end(), {center, a, b});
  }
}

void addHemisphereRows(std::vector<ProfilePoint>& profile, float radius, float centerY, bool top, const Detail& d) {
  for (int i = 0; i <= d.rows; ++i) {
    // From the pole to the equator (bottom) or from the equator to the pole (top).
    const float t = static_cast<float>(i) / static_cast<float>(d.rows);
    const float phi = top ? t * glm::half_pi<float>() : -glm::half_pi<float>() + t * glm::half_pi<float>();
    const bool pole = top ? i == d.rows : i == 0;
    // Exactly on the axis at the poles: cos(±pi/2) in floats is a hair off, which would leave a
    // ring of inside-out slivers there.
    const float c = pole ? 0.0f : std::cos(phi), s = pole ? (top ? 1.0f : -1.0f) : std::sin(phi);
    profile.push_back({radius * c, centerY + radius * s, {c, s}});
  }
}

MeshData sphere(const Detail& d) {
  std::vector<ProfilePoint> profile;
  addHemisphereRows(profile, 0.5f, 0, false, d);
  profile.pop_back();  // the equator is shared
  addHemisphereRows(profile, 0.5f, 0, true, d);
  return revolve(profile, d);
}

MeshData capsule(float ratio, const Detail& d) {
  // Built 1 wide and `ratio` tall, then squeezed to unit height so `size` scales it like the rest.
  const float r = 0.5f, half = std::max(ratio * 0.5f - r, 0.0f);
  std::vector<ProfilePoint> profile;
  addHemisphereRows(profile, r, -half, false, d);
  addHemisphereRows(profile, r, half, true, d);
  MeshData m = revolve(profile, d);
  const float total = 2 * (half + r);
  for (MeshVertex& v : m.vertices) {
    v.position.y /= total;
    v.normal = glm::normalize(glm::vec3(v.normal.x, v.normal.y * total, v.normal.z));
  }
  return m;
}

MeshData cylinder(const Detail& d) {
  MeshData m = revolve({{0.5f, -0.5f, {1, 0}}, {0.5f, 0.5f, {1, 0}}}, d);
  addCap(m, 0.5f, 0.5f, true, d);
  addCap(m, -0.5f, 0.5f, false, d);
  return m;
}

MeshData cone(const Detail& d) {
  // Apex up; the side normals lean up by the slope (1 wide, 1 tall: 0.5 out for 1 up).
  const glm::vec2 n = glm::normalize(glm::vec2(1, 0.5f));
  MeshData m = revolve({{0.5f, -0.5f, n}, {0.0f, 0.5f, n}}, d);
  addCap(m, -0.5f, 0.5f, false, d);
  return m;
}

}  // namespace

RoundDetail RoundDetailFor(float pixelRadius) {
  for (const Detail& d : kCuts) {
    const float segment = glm::two_pi<float>() / static_cast<float>(d.segments);
    const float row = glm::half_pi<float>() / static_cast<float>(d.rows);
    if (pixelRadius * (1 - std::cos(segment / 2) * std::cos(row / 2)) <= kOutlinePixels) return d;
  }
  return kFinestRound;
}

MeshData BuildShapeMesh(engine::Shape shape, float capsuleRatio, RoundDetail detail) {
  const Detail d{std::max(detail.segments, 3), std::max(detail.rows, 1)};
  switch (shape) {
    case engine::Shape::Box: return box();
    case engine::Shape::Sphere: return sphere(d);
    case engine::Shape::Capsule: return capsule(std::max(capsuleRatio, 1.0f), d);
    case engine::Shape::Cylinder: return cylinder(d);
    case engine::Shape::Cone: return cone(d);
    case engine::Shape::Plane: return plane();
  }
  return box();
}

}  // namespace desktop
