#include "house_fixture.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace navtest {
namespace {

void box(engine::navigation::Geometry& g, glm::vec3 min, glm::vec3 max) {
  g.addBox(glm::translate(glm::mat4(1.0f), (min + max) * 0.5f), (max - min) * 0.5f);
}

}  // namespace

engine::navigation::Geometry houseGeometry() {
  engine::navigation::Geometry g;
  box(g, {0, -0.2f, 0}, {40, 0, 40});  // ground slab
  // Outer walls, full height of both storeys.
  box(g, {0, 0, 0}, {0.2f, 6, 40});
  box(g, {39.8f, 0, 0}, {40, 6, 40});
  box(g, {0, 0, 0}, {40, 6, 0.2f});
  box(g, {0, 0, 39.8f}, {40, 6, 40});
  // Ground floor: dividing wall and the closed store room.
  box(g, {kDividingWallX - 0.1f, 0, 0}, {kDividingWallX + 0.1f, 2.8f, kDividingWallEndZ});
  box(g, {2, 0, 12}, {8, 2.8f, 12.2f});
  box(g, {2, 0, 17.8f}, {8, 2.8f, 18});
  box(g, {2, 0, 12}, {2.2f, 2.8f, 18});
  box(g, {7.8f, 0, 12}, {8, 2.8f, 18});
  // Furniture.
  box(g, {11, 0, 4.4f}, {13, 0.75f, 5.6f});
  box(g, {28.5f, 0, 34.5f}, {31.5f, 0.8f, 35.5f});
  // Upper floor and its wall.
  box(g, {0, 2.8f, 20}, {40, 3, 40});
  box(g, {9.9f, 3, 20}, {10.1f, 5.8f, 35});

  // Ramp: a tilted slab whose top runs from (z 8, y 0) to (z 20, y 3).
  const float rise = 3.0f, run = 12.0f, thickness = 0.2f;
  const float slope = std::atan2(rise, run);
  const float length = std::sqrt(rise * rise + run * run);
  const glm::vec3 topCentre{(kRampWestX + 39.8f) * 0.5f, rise * 0.5f, 8.0f + run * 0.5f};
  const glm::vec3 up{0.0f, std::cos(slope), -std::sin(slope)};
  glm::mat4 ramp = glm::translate(glm::mat4(1.0f), topCentre - up * (thickness * 0.5f));
  ramp = glm::rotate(ramp, -slope, glm::vec3(1, 0, 0));
  g.addBox(ramp, {(39.8f - kRampWestX) * 0.5f, thickness * 0.5f, length * 0.5f});
  return g;
}

}  // namespace navtest
