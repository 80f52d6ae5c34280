#pragma once
// Sends fingers to the canvas UI. Each frame, right after the input latch, every pointer report
// of the frame is dispatched in order:
//   down: the top-most picture under the finger (highest Canvas::sortingOrder first; within a
//         canvas, later siblings and children draw over what came before) that is active and a
//         raycast target decides; from its object we walk up to the nearest object with a
//         PointerHandler component and press every such component there;
//   move: OnPressMove to the pressed components, wherever the finger is now;
//   up:   OnRelease to the pressed components, with `inside` telling whether the finger was
//         released over the object it pressed (a Button clicks only then).
// A press belongs to its finger until that finger lifts, even if it leaves the object. After the
// frame's pointers, every registered PointerFrameListener is called once.
//
// World objects take the finger too: a press on no canvas picture goes, through the main camera,
// to the object nearest the camera whose enabled 2D volume (BoxCollider2D, CircleCollider2D) lies
// under the finger and that has a PointerHandler component (a puzzle piece on a board). The
// on-screen controls that only read the finger over time (the thumb stick's zone, the touch pad:
// every handler there is a PointerFrameListener) cover much of the screen invisibly, so they give
// way to such an object under the finger.
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/single_instance.h"
#include "engine/core/system.h"
#include "engine/input/input.h"
#include "engine/ui/pointer.h"

namespace engine {

class Canvas;

struct RayHit {
  Node* graphic = nullptr;  // the top-most picture under the point
  Node* target = nullptr;   // the object a press there goes to: `graphic` or an ancestor; may be null
};

class PointerRouter : public EngineSystem {
 public:
  static constexpr int kOrder = InputSystem::kOrder + 10;
  // The pointer id that click() uses, apart from the mouse (0) and the fingers the devices report.
  static constexpr int kScriptPointer = 1000;

  explicit PointerRouter(Engine& engine);
  int order() const override { return kOrder; }
  void onInput() override;

  // What a finger landing at `screen` would press. Nothing under the point gives an empty hit.
  RayHit raycast(glm::vec2 screen) const;
  // The world object a press at `screen` would reach past the canvases, or null.
  Node* worldRaycast(glm::vec2 screen) const;
  // Where a press at `screen` goes: the canvas target, or the world one as described above.
  Node* pressTarget(glm::vec2 screen) const;
  // Whether a finger at the centre of `o`'s rectangle would press `o` itself: it is shown, on a
  // canvas, and nothing is drawn over it there. The keys use the test a finger's tap meets.
  bool uncovered(const Node& o) const;

  // Dispatch at once, outside the frame's input phase (headless scripts, tests).
  void pointerDown(int id, glm::vec2 screen);
  void pointerMove(int id, glm::vec2 screen);
  void pointerUp(int id, glm::vec2 screen);
  // Presses and releases at `screen`; returns the object that was pressed (null over nothing).
  Node* click(glm::vec2 screen);

  // The root canvases that take the finger, the one drawn last (and hit first) first. The list is
  // the router's own buffer, rebuilt by the next call: copy it to keep it.
  const std::vector<Canvas*>& canvasesTopFirst() const;
  // Whether a control that reads the finger over time (a thumb stick, a touch pad) is live.
  bool hasFrameListeners() const { return !frameListeners_.empty(); }
  // Whether such a control is live and a finger could reach it (no panel drawn over it).
  bool hasUncoveredFrameListener() const;

  // The object finger `id` holds, or null.
  Node* pressedBy(int id) const;

  // From a listener's OnEnabled / OnDisabled. Safe to call from inside OnPointerFrame.
  void addFrameListener(PointerFrameListener* listener);
  void removeFrameListener(PointerFrameListener* listener);

 private:
  struct Press {
    Node* object = nullptr;  // valid while one of `handlers` lives
    std::vector<Ref<Component>> handlers;
    glm::vec2 pressPosition{0};
    glm::vec2 last{0};
    bool alive() const;
  };

  void dispatch(const PointerInput& p);

  InputSystem& input_;
  std::map<int, Press> presses_;
  std::vector<PointerFrameListener*> frameListeners_;
  mutable std::vector<Canvas*> topCanvases_;  // canvasesTopFirst's buffer: probes run every frame
  std::vector<PointerInput> reportsBuffer_;
  std::vector<PointerFrameListener*> listenersBuffer_;
};

}  // namespace engine
