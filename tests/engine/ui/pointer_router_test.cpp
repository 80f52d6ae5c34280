/*
 * Checks which object a finger reaches and which events that object then gets. Raycasts ask the
 * router directly for the picture hit and the object that would take the press; the other tests
 * send a press, moves and a release, and read what counters and probes recorded. The pressed
 * object stays the receiver until the finger lifts, and a button's click is decided at that
 * moment. Events sent through events() act immediately, whereas those queued on input() wait for
 * the next frame.
 */
#include <vector>

#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::Node;
using engine::PointerEvent;

// Counts the clicks a button sends it.
class ClickCounter : public engine::Component {
  KEL_COMPONENT(ClickCounter, engine::Component)
 public:
  int clicks = 0;
  // Called by name from a button's onClick entry, so the name registered in Reflect must match the
  // string used in counted().
  void Count() { ++clicks; }
};
KEL_DEFINE_TYPE(ClickCounter)
void ClickCounter::Reflect(engine::TypeBuilder<ClickCounter>& r) { r.KEL_METHOD(Count); }

// Records every pointer moment it receives.
class PointerProbe : public engine::Component, public engine::PointerHandler {
  KEL_COMPONENT(PointerProbe, engine::Component)
 public:
  // The kind is 'd' for a press, 'm' for a move and 'u' for a release. The event is stored by
  // value, so it can be read after the callback has returned.
  struct Seen {
    char kind;
    PointerEvent event;
  };
  std::vector<Seen> seen;
  void OnPress(const PointerEvent& ev) override { seen.push_back({'d', ev}); }
  void OnPressMove(const PointerEvent& ev) override { seen.push_back({'m', ev}); }
  void OnRelease(const PointerEvent& ev) override { seen.push_back({'u', ev}); }
};
KEL_DEFINE_TYPE(PointerProbe)
void PointerProbe::Reflect(engine::TypeBuilder<PointerProbe>&) {}

class EventSystemTest : public UiTest {
 protected:
  // Puts the counter on the button's own node and makes that node the target of the click entry.
  ClickCounter* counted(engine::Button* b) {
    auto* counter = b->node().Add<ClickCounter>();
    b->onClick.push_back({&b->node(), "", "Count", 0, ""});
    return counter;
  }
};

TEST_F(EventSystemTest, TopMostPictureDecidesAndHiddenOnesDoNotBlock) {
  // Two overlapping panels, the later sibling drawn on top; a label over both that ignores the finger.
  engine::Button* below = button("Below", canvas, {500, 500}, {400, 400});
  // Below spans x 300 to 700 and Above 500 to 900, so 600 lies on both and 350 on Below alone. The
  // label, created last, covers both points and would win if it caught the pointer.
  engine::Button* above = button("Above", canvas, {700, 500}, {400, 400});
  Node* label = panel("Label", canvas, {600, 500}, {1000, 100});
  label->Get<engine::Image>()->catchesPointer = false;

  EXPECT_EQ(events().raycast({600, 500}).target, &above->node());  // overlap
  EXPECT_EQ(events().raycast({350, 500}).target, &below->node());
  EXPECT_EQ(events().raycast({1500, 500}).graphic, nullptr);

  above->node().SetShown(false);
  EXPECT_EQ(events().raycast({600, 500}).target, &below->node());
  above->node().SetShown(true);
  // The picture is what catches the finger: with it disabled, the button is passed over although
  // its node is shown.
  above->node().Get<engine::Image>()->setEnabled(false);
  EXPECT_EQ(events().raycast({600, 500}).target, &below->node());
}

TEST_F(EventSystemTest, HigherSortingOrderWinsAndPicturesPassThePressUp) {
  engine::Button* low = button("Low", canvas, {960, 540}, {400, 400});
  Node* overlay = e.CreateObject("Overlay");
  overlay->Add<engine::Canvas>()->sortingOrder = 5;
  // Covers x 910 to 1010, within Low's 760 to 1160, so x = 1100 further down hits Low alone.
  engine::Button* high = button("High", overlay, {960, 540}, {100, 100});
  // An icon on the high button: the press goes to the button that holds it.
  Node* icon = panel("Icon", &high->node(), {50, 50}, {40, 40});

  engine::RayHit hit = events().raycast({960, 540});
  // The graphic is the picture actually hit; the target is the nearest holder up the tree that
  // handles the press.
  EXPECT_EQ(hit.graphic, icon);
  EXPECT_EQ(hit.target, &high->node());
  EXPECT_EQ(events().raycast({1100, 540}).target, &low->node());

  // Created later but sorted below: the first canvas keeps the finger.
  overlay->Get<engine::Canvas>()->sortingOrder = -1;
  EXPECT_EQ(events().raycast({960, 540}).target, &low->node());
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  engine::Button* a = button("A", canvas, {300, 300});
  engine::Button* b = button("B", canvas, {900, 300});
  ClickCounter* ca = counted(a);
  ClickCounter* cb = counted(b);

  // The press belongs to A and the lift happens over B, so neither button may count a click.
  events().pointerDown(1, {300, 300});
  events().pointerUp(1, {900, 300});
  EXPECT_EQ(ca->clicks + cb->clicks, 0);

  // Leaving and coming back before lifting still clicks.
  events().pointerDown(1, {300, 300});
  // What counts is where the finger lifts, not its path: 310 is inside A's span of 200 to 400.
  events().pointerMove(1, {900, 300});
  events().pointerMove(1, {310, 300});
  events().pointerUp(1, {310, 300});
  EXPECT_EQ(ca->clicks, 1);

  EXPECT_EQ(events().click({900, 300}), &b->node());
  EXPECT_EQ(cb->clicks, 1);
}

TEST_F(EventSystemTest, NonInteractableButtonNeverClicks) {
  engine::Button* b = button("B", canvas, {300, 300});
  ClickCounter* c = counted(b);
  // The button still takes the press, but no click follows.
  b->interactable = false;
  events().click({300, 300});
  EXPECT_EQ(c->clicks, 0);

  // Switched off between press and release.
  b->interactable = true;
  events().pointerDown(1, {300, 300});
  // The flag is read again at release, so a press that began while the button was active gives no
  // click.
  b->interactable = false;
  events().pointerUp(1, {300, 300});
  EXPECT_EQ(c->clicks, 0);

  // It still covers what lies below it.
  engine::Button* under = button("Under", canvas, {900, 300});
  // The later sibling lies on top, so it takes the press even when it cannot be clicked, and
  // nothing falls through to Under.
  engine::Button* over = button("Over", canvas, {900, 300});
  ClickCounter* cu = counted(under);
  over->interactable = false;
  EXPECT_EQ(events().click({900, 300}), &over->node());
  EXPECT_EQ(cu->clicks, 0);
}

TEST_F(EventSystemTest, DragAndReleaseGoToThePressedObjectEvenOutside) {
  Node* piece = panel("Piece", canvas, {300, 300}, {100, 100});
  auto* probe = piece->Add<PointerProbe>();
  auto* other = panel("Other", canvas, {900, 300}, {100, 100})->Add<PointerProbe>();

  events().pointerDown(3, {300, 300});
  events().pointerMove(3, {600, 320});
  events().pointerMove(3, {900, 300});
  events().pointerUp(3, {900, 300});

  // One press, two moves and one release, all sent to the pressed piece.
  ASSERT_EQ(probe->seen.size(), 4u);
  EXPECT_EQ(probe->seen[0].kind, 'd');
  EXPECT_EQ(probe->seen[1].kind, 'm');
  // Each delta runs from the previous position, not from the press: (600, 320) - (300, 300) =
  // (300, 20), then (300, -20).
  EXPECT_EQ(probe->seen[1].event.delta, glm::vec2(300, 20));
  // Tells whether the finger is over the pressed object; x = 600 is outside Piece's span of 250 to
  // 350.
  EXPECT_FALSE(probe->seen[1].event.inside);
  EXPECT_EQ(probe->seen[2].event.delta, glm::vec2(300, -20));
  EXPECT_EQ(probe->seen[3].kind, 'u');
  EXPECT_EQ(probe->seen[3].event.pressed, piece);
  EXPECT_EQ(probe->seen[3].event.pressPosition, glm::vec2(300, 300));
  EXPECT_FALSE(probe->seen[3].event.inside);
  // The finger ended on Other, but an object that was not pressed hears nothing.
  EXPECT_TRUE(other->seen.empty());
}

TEST_F(EventSystemTest, QueuedPointersArriveInTheNextFrameAndSurviveADestroyedTarget) {
  engine::Button* b = button("B", canvas, {300, 300});
  ClickCounter* c = counted(b);
  input().queuePointer(0, engine::PointerPhase::Down, {300, 300});
  // Both phases wait in the queue and are handled in order within one frame, so a quick tap is not
  // lost.
  input().queuePointer(0, engine::PointerPhase::Up, {300, 300});
  EXPECT_EQ(c->clicks, 0);
  frame();
  EXPECT_EQ(c->clicks, 1);

  Node* piece = panel("Piece", canvas, {900, 300}, {100, 100});
  piece->Add<PointerProbe>();
  input().queuePointer(0, engine::PointerPhase::Down, {900, 300});
  frame();
  EXPECT_EQ(events().pressedBy(0), piece);
  // The piece goes away while finger 0 still holds it. The frame lets the destruction finish
  // before more events for that finger arrive, and these must not reach the dead node.
  e.Destroy(piece);
  frame();
  input().queuePointer(0, engine::PointerPhase::Move, {950, 300});
  input().queuePointer(0, engine::PointerPhase::Up, {950, 300});
  frame();
  EXPECT_EQ(events().pressedBy(0), nullptr);
}

// The canvas keeps its 16:9 layout, scaled uniformly and centred on any screen.
TEST_F(EventSystemTest, ButtonRectScalesWithTheScreen) {
  engine::Button* corner = button("Corner", canvas, {150, 100}, {200, 100});
  struct Case {
    glm::vec2 screen;
    float scale;
    glm::vec2 offset;
  };
  // The scale is the smaller of width / 1920 and height / 1080, and the rest is split evenly. For
  // 1280 x 1024 that is 2/3, giving a layout 720 high and an offset of (1024 - 720) / 2 = 152.
  for (const Case& c : {Case{{1920, 1080}, 1.0f, {0, 0}}, Case{{2400, 1080}, 1.0f, {240, 0}},
                        Case{{1280, 1024}, 2.0f / 3.0f, {0, 152}}, Case{{960, 540}, 0.5f, {0, 0}}}) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    // The screen size is shared by all tests; the fixture's destructor puts it back.
    engine::Screen::setSize(c.screen);
    const engine::ScreenRect r = corner->node().Get<engine::LayoutRect>()->screenRect();
    // The button's lower-left corner is at (150 - 100, 100 - 50) = (50, 50) in canvas units.
    EXPECT_NEAR(r.min.x, c.offset.x + 50 * c.scale, 1e-3);
    EXPECT_NEAR(r.min.y, c.offset.y + 50 * c.scale, 1e-3);
    EXPECT_NEAR(r.size().x, 200 * c.scale, 1e-3);
    EXPECT_NEAR(r.size().y, 100 * c.scale, 1e-3);
    EXPECT_EQ(events().raycast(c.offset + glm::vec2(150, 100) * c.scale).target, &corner->node());
    // The right edge is at 250 units, so 260 just misses.
    EXPECT_EQ(events().raycast(c.offset + glm::vec2(260, 100) * c.scale).target, nullptr);
  }
}

}  // namespace
}  // namespace ui_test
