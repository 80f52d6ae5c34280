/*
 * Checks which boxes a walled room with one doorway lets an eye see. The fixture loads the room
 * into an engine, and each query gathers the room's cells for one eye position and asks about one
 * box. A table covers eyes inside, outside and close to the walls; a second test then hides the
 * doorway and the room in turn. The answer is "may be seen", so doubtful cases are expected to
 * come out true.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/engine_types.h"

namespace {

// A room 10 across from (0, 0, 0) to (10, 4, 10), closed but for a doorway in the wall at z = 10
// (x 4..6, up to 2.5), and a box that stands behind each wall out of sight of the doorway.
constexpr const char* kRoom = R"({"objects": [
  {"name": "Room", "position": [5, 2, 5], "components": [{"type": "SightCell", "size": [10, 4, 10]}],
   "children": [{"name": "Door", "position": [0, -0.75, 5],
                 "components": [{"type": "SightOpening", "size": [2, 2.5, 0]}]}]}]})";

struct Box {
  glm::vec3 lo, hi;
};
// The scalar is taken from and added to every axis, so the default gives a cube 0.5 across.
Box Around(glm::vec3 c, float half = 0.25f) { return {c - half, c + half}; }

class SightCellsTest : public ::testing::Test {
 protected:
  // The load is checked with EXPECT because googletest's ASSERT macros return from the function,
  // which a constructor does not allow.
  SightCellsTest() {
    engine::SetLogEcho(false);
    engine::RegisterEngineTypes();
    EXPECT_TRUE(eng.LoadSceneText(kRoom, "room.json", "room"));
  }
  // Starts anew on every call, so a node shown or hidden between two calls counts in the next one.
  // prepare has to come first, as it supplies the cells and the eye that mayBeSeen judges by.
  bool seen(glm::vec3 eye, Box box, float margin = 0.5f) {
    engine::SightCells sight;
    sight.prepare(eng.ComponentsOfType(engine::SightCell::StaticType()), eye, margin);
    return sight.mayBeSeen(box.lo, box.hi);
  }
  engine::Engine eng;
};

TEST_F(SightCellsTest, WhatTheWallsHideAndWhatTheDoorwayShows) {
  struct Case {
    const char* what;
    glm::vec3 eye;
    Box box;
    bool seen;
  };
  // The slanted rows follow from similar triangles. From z = 8 the doorway is 2 away and its edge
  // 1 to the side, so at z = 14, 6 away, the view reaches x = 5 + 3 = 8: the box at 7.5 shows, the
  // one at 9 does not. From z = 16 the doorway is 6 away, so at z = 1 the view starts at x = 5 -
  // 2.5 = 2.5 and misses the corner box. The "too near" eyes are 0.1 or 0.3 from a wall, within
  // the default margin of 0.5.
  const std::vector<Case> cases = {
      {"inside, the room's own things", {5, 1.6f, 5}, Around({2, 1, 2}), true},
      {"inside, out through the doorway", {5, 1.6f, 5}, Around({5, 1, 14}), true},
      {"inside, out through the doorway at a slant", {5, 1.6f, 8}, Around({7.5f, 1, 14}), true},
      {"inside, just past the doorway's edge at that slant", {5, 1.6f, 8}, Around({9, 1, 14}), false},
      {"inside, behind the wall beside the doorway", {5, 1.6f, 5}, Around({0, 1, 11}), false},
      {"inside, behind a wall with no opening", {5, 1.6f, 5}, Around({-3, 1, 5}), false},
      {"inside, above the ceiling", {5, 1.6f, 5}, Around({5, 7, 5}), false},
      {"inside, a wall reaching into the room is the view's to judge", {5, 1.6f, 5}, {{-0.1f, 0, 0}, {0.1f, 4, 10}}, true},
      {"outside, into the room through the doorway", {5, 1.6f, 16}, Around({5, 1, 6}), true},
      {"outside, the far wall across the doorway", {5, 1.6f, 16}, Around({5, 1, 1}), true},
      {"outside, the room's far corner out of the doorway's line", {5, 1.6f, 16}, Around({0.5f, 1, 1}), false},
      {"outside at the side, no opening that way", {-6, 1.6f, 5}, Around({5, 1, 5}), false},
      {"outside, behind the doorway's own wall", {5, 1.6f, 16}, Around({5, 3.6f, 9.5f}), false},
      {"outside, the doorway seen from behind the room", {5, 1.6f, -6}, Around({5, 1, 5}), false},
      {"outside, things outside are not the room's business", {-6, 1.6f, 5}, Around({-6, 1, 20}), true},
      {"in the doorway, too near the wall to be sure: everything", {5, 1.6f, 10.1f}, Around({0.3f, 1, 11}), true},
      {"too near a wall to be sure, everything", {5, 1.6f, 0.3f}, Around({5, 1, -3}), true},
      {"too near a wall from outside, everything", {-0.3f, 1.6f, 5}, Around({5, 1, 5}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(seen(c.eye, c.box), c.seen) << c.what;
}

TEST_F(SightCellsTest, AHiddenCellOrOpeningChangesWhatItHides) {
  const glm::vec3 inside{5, 1.6f, 5};
  const Box behindWall = Around({-3, 1, 5}), outTheDoor = Around({5, 1, 14});
  engine::Node* door = eng.Find("Room/Door");
  ASSERT_NE(door, nullptr);
  // With the doorway shown, the table expects this same eye and box to be seen, so the change
  // comes from the door alone.
  door->SetShown(false);
  EXPECT_FALSE(seen(inside, outTheDoor)) << "a closed room shows nothing outside";
  // The door stays hidden, so what shows now is due to the room itself being gone.
  eng.Find("Room")->SetShown(false);
  EXPECT_TRUE(seen(inside, behindWall)) << "a room that is not there hides nothing";
  EXPECT_TRUE(seen(inside, outTheDoor));
}

}  // namespace
