#pragma once
// A piece of the homework puzzle: a flat picture with a 2D trigger volume. The finger drags it;
// let go anywhere it jumps back to where the drag started, and brought over the slot of its own
// name it disappears and the slot shows its picture. The ninth piece placed completes the level.
//
// The pointer is converted to the world at depth 0, so the board must be seen through an
// orthographic main camera for the piece to follow the finger.
#include <glm/vec3.hpp>

#include "engine/engine.h"

namespace game {

class gamemanager;

class draging : public engine::Component, public engine::PointerHandler {
  KEL_COMPONENT(draging, engine::Component)
 public:
  // None of these is stored with the scene.
  glm::vec3 screenPoint{0};   // only its depth is used, and it is never written: always 0
  glm::vec3 offset{0};        // piece position minus the finger's world point, taken at the press
  glm::vec3 startpos{0};      // piece position at the press
  gamemanager* gm = nullptr;  // looked up at every press

  static constexpr int kPieces = 9;

  void OnPress(const engine::PointerEvent& e) override;
  void OnPressMove(const engine::PointerEvent& e) override;
  void OnRelease(const engine::PointerEvent& e) override;
  void OnFlatVolumeEnter(engine::Collider2D& other) override;

 private:
  // The finger's world point through the main camera at the depth of screenPoint.
  glm::vec3 fingerInWorld(const engine::PointerEvent& e) const;
  void completePuzzle();
};

}  // namespace game
