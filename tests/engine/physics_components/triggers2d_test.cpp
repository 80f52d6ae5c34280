// Puzzle pieces on a flat board: 2D trigger volumes moved by setting their transforms.
#include "fixture.h"

namespace physics_components_test {
namespace {

using Strings = std::vector<std::string>;

// Each square is 100 wide and centred on its position, so two of them overlap while their centres
// are less than 100 apart on both axes.
json flat(const std::string& name, glm::vec2 at, bool trigger) {
  json c = {{"type", "BoxCollider2D"}, {"size", {100, 100}}};
  if (trigger) c["isTrigger"] = true;
  return object(name, {at.x, at.y, 0}, json::array({c, {{"type", "TriggerProbe"}}}));
}

class BoardFixture : public PhysicsFixture {
 protected:
  void SetUp() override {
    load(json::array({flat("Piece", {0, 0}, true), flat("Slot1", {500, 0}, true), flat("Slot2", {0, 500}, true)}));
    frames(2);
  }
  // Moves in equal steps with a frame after each, so physics sees the places in between. The start
  // is read once, and the last step has a weight of 1, landing exactly on p. A drag of 500 in ten
  // steps advances 50 at a time, too little to jump over a slot.
  void dragTo(glm::vec2 p, int steps = 10) {
    auto& t = find("Piece")->transform();
    const glm::vec3 from = t.position();
    for (int i = 1; i <= steps; ++i) {
      t.setPosition(glm::mix(from, glm::vec3(p, 0), float(i) / float(steps)));
      frames(1);
    }
  }
};

TEST_F(BoardFixture, PieceEntersTheSlotItIsMovedOverOnce) {
  dragTo({490, 10});
  // The piece stays over the slot during these frames, so a repeated enter would show up.
  frames(10);
  EXPECT_EQ(heard("Piece"), (Strings{"enter2d Slot1"}));
  EXPECT_EQ(heard("Slot1"), (Strings{"enter2d Piece"}));
  EXPECT_TRUE(heard("Slot2").empty()) << "a slot the piece never touched hears nothing";
}

TEST_F(BoardFixture, PieceTakenAwayThenHiddenOverASlotReportsOnlyTheFirstVisit) {
  dragTo({500, 0});
  dragTo({0, 0});
  dragTo({0, 500});
  find("Piece")->SetShown(false);  // matched pieces hide themselves while touching their slot
  frames(10);
  EXPECT_EQ(heard("Slot1"), (Strings{"enter2d Piece", "exit2d Piece"}));
  EXPECT_EQ(heard("Slot2"), (Strings{"enter2d Piece"}));
}

TEST_F(BoardFixture, TwoSolidVolumesDoNotReport) {
  // Centres 20 apart overlap from the start, so the silence comes from neither volume being a
  // trigger.
  load(json::array({flat("Piece", {0, 0}, false), flat("Slot1", {20, 0}, false)}));
  frames(5);
  EXPECT_TRUE(heard("Piece").empty());
}

}  // namespace
}  // namespace physics_components_test
