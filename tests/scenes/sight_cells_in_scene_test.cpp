// The main game's sight cells against its own walls: whatever the cells hide from an eye must
// really lie behind something opaque from there, and what they are for (the shop unseen from the
// house and the house from the shop) must hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "support/game_fixture.h"

namespace {

constexpr float kMargin = 0.5f;  // about the near plane's corners of the follow camera

// A part as the desktop renderer draws it: its unit shape within the cube of side 1 round the
// origin, placed by `model`.
struct Part {
  const engine::MeshRenderer* renderer;
  glm::mat4 model, toLocal;
  std::string path;
};

glm::mat4 ModelOf(const engine::MeshRenderer& r) {
  glm::vec3 size = r.size;
  if (r.shape == engine::Shape::Plane) size.y = 1;
  return glm::scale(glm::translate(r.transform().localToWorld(), r.offset), size);
}

// Whether the segment from a to b meets the unit cube of `toLocal`'s box.
bool SegmentMeetsBox(const glm::mat4& toLocal, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 p = glm::vec3(toLocal * glm::vec4(a, 1)), q = glm::vec3(toLocal * glm::vec4(b, 1)), d = q - p;
  float enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-9f) {
      if (p[i] < -0.5f || p[i] > 0.5f) return false;
      continue;
    }
    float t0 = (-0.5f - p[i]) / d[i], t1 = (0.5f - p[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

class SightCellsInScene : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    startLevel(4);
    for (engine::Component* c : eng.ComponentsOfType(engine::MeshRenderer::StaticType())) {
      auto* r = static_cast<engine::MeshRenderer*>(c);
      const glm::mat4 model = ModelOf(*r);
      if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) continue;
      Part part{r, model, glm::inverse(model), r->node().path()};
      parts.push_back(part);
      // What blocks sight for certain: boxes drawn opaque.
      if (r->isShownAndEnabled() && r->shape == engine::Shape::Box && r->color.a * r->fade >= 0.99f)
        walls.push_back(part);
    }
    ASSERT_GT(walls.size(), 100u);
  }

  engine::SightCells sightFrom(const glm::vec3& eye) {
    engine::SightCells sight;
    sight.prepare(eng.ComponentsOfType(engine::SightCell::StaticType()), eye, kMargin);
    return sight;
  }
  static bool hiddenBy(const engine::SightCells& sight, const Part& p) {
    const glm::vec3 centre(p.model[3]);
    const glm::vec3 reach =
        0.5f * (glm::abs(glm::vec3(p.model[0])) + glm::abs(glm::vec3(p.model[1])) + glm::abs(glm::vec3(p.model[2])));
    return !sight.mayBeSeen(centre - reach, centre + reach);
  }
  // A point of the part that a line from the eye reaches without meeting an opaque box, if any.
  std::string seenPoint(const glm::vec3& eye, const Part& p) const {
    for (int x = -1; x <= 1; ++x)
      for (int y = -1; y <= 1; ++y)
        for (int z = -1; z <= 1; ++z) {
          const glm::vec3 point = glm::vec3(p.model * glm::vec4(0.45f * glm::vec3(x, y, z), 1));
          const bool blocked = std::any_of(walls.begin(), walls.end(), [&](const Part& w) {
            return w.renderer != p.renderer && SegmentMeetsBox(w.toLocal, eye, point);
          });
          if (!blocked) return std::to_string(point.x) + " " + std::to_string(point.y) + " " + std::to_string(point.z);
        }
    return "";
  }
  bool insideAWall(const glm::vec3& eye) const {
    return std::any_of(walls.begin(), walls.end(), [&](const Part& w) { return SegmentMeetsBox(w.toLocal, eye, eye); });
  }

  std::vector<Part> parts, walls;
};

TEST_F(SightCellsInScene, NothingTheyHideCouldBeSeen) {
  // Rooms, doorways from both sides, the open space over the living room, the shop's entrance, the
  // garden, and eyes dropped anywhere in and around both buildings.
  std::vector<glm::vec3> eyes = {
      {-20, 1.7f, 62},    {-31, 1.7f, 60}, {-19.8f, 1.7f, 72.5f}, {-19.8f, 1.7f, 69.5f}, {-24, 5.5f, 60},
      {-24, 5.3f, 66},    {-16, 5.3f, 72}, {-31, 5.3f, 72},       {-24, 1.7f, 25},       {-23.5f, 1.7f, 38},
      {-23.5f, 1.7f, 34}, {-24, 1.7f, 46}, {-24, 9, 66},          {-24, 20, 40},         {-45, 3, 66},
  };
  std::mt19937 random(26);
  std::uniform_real_distribution<float> x(-42, -6), y(0.3f, 9), z(6, 82);
  for (int i = 0; i < 40; ++i) eyes.push_back({x(random), y(random), z(random)});

  int hidden = 0;
  for (const glm::vec3& eye : eyes) {
    if (insideAWall(eye)) continue;
    const engine::SightCells sight = sightFrom(eye);
    for (const Part& p : parts) {
      if (!hiddenBy(sight, p)) continue;
      ++hidden;
      const std::string seen = seenPoint(eye, p);
      EXPECT_EQ(seen, "") << p.path << " is hidden from " << eye.x << " " << eye.y << " " << eye.z << " but its point "
                          << seen << " is in plain sight";
    }
  }
  EXPECT_GT(hidden, 1000) << "the cells hide next to nothing";
}

TEST_F(SightCellsInScene, TheShopIsUnseenFromTheHouseAndTheHouseFromTheShop) {
  struct Case {
    const char* where;
    glm::vec3 eye;
    const char* unseen;  // every part below this object
  };
  const Case cases[] = {
      {"the living room", {-20, 1.7f, 62}, "Shop"},
      {"the kitchen", {-32, 1.7f, 59}, "Shop"},
      {"the parents' room", {-31, 5.3f, 72}, "Shop/Shelf0"},
      {"the shop's aisle", {-24, 1.7f, 25}, "House/GroundFloor/Sofa"},
      {"the shop's till", {-18, 1.7f, 16}, "House/UpperStorey/ChildBed"},
  };
  for (const Case& c : cases) {
    const engine::SightCells sight = sightFrom(c.eye);
    const std::string prefix = std::string(c.unseen) + "/";
    int below = 0;
    for (const Part& p : parts) {
      if (p.path.rfind(prefix, 0) != 0) continue;
      ++below;
      EXPECT_TRUE(hiddenBy(sight, p)) << p.path << " is drawn from " << c.where;
    }
    EXPECT_GT(below, 0) << "nothing below " << c.unseen;
  }
}

}  // namespace
