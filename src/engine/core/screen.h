#pragma once
// The drawable surface both the cameras (aspect, screen-to-world) and the canvases (scaling) measure
// against; it sits in core so neither module needs the other for it.
#include <glm/vec2.hpp>

namespace engine::Screen {

// The drawable size in pixels. Headless runs keep the canvas reference size, 1920 x 1080.
glm::vec2 size();
void setSize(glm::vec2 pixels);
inline float width() { return size().x; }
inline float height() { return size().y; }

}  // namespace engine::Screen
