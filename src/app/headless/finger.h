#pragma once
// What a finger would do on the screen: where it sees an object, what it would hit first there,
// and a tap that goes through the pointer router as a real press and release. The script's `tap`
// and `drag`, the autopilot and its panel answers all touch the game through these, so none of
// them can press a button that a picture on top of it hides.
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/engine.h"

namespace app {

// Where a player sees the object: its rectangle's centre on a canvas, otherwise its position
// through the main camera. None when it is off the screen or behind the camera, or no camera shows it.
std::optional<glm::vec2> ScreenPointOf(const engine::Node& object);

bool OnScreen(glm::vec2 point);

// Why a finger pressing at `point` would not reach `object` ("is covered by \"PATH\"", ...);
// empty when it would. `name` is how the message calls the object.
std::string WhyAPressMisses(engine::Engine& engine, const engine::Node& object, glm::vec2 point, const std::string& name);

// Why a finger could not press `object` now at all: hidden, off the screen, or covered; empty when
// it could, and then `point` holds where it would land.
std::string WhyAFingerCannotPress(engine::Engine& engine, const engine::Node& object, const std::string& name,
                                  glm::vec2* point);

// Presses and releases the button on `object` at its centre, as a finger. Returns why it could
// not (not a button, hidden, not interactable, off the screen, covered); empty when it tapped.
std::string TapAsAFinger(engine::Engine& engine, engine::Node& object, const std::string& name);

}  // namespace app
