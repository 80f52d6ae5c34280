/*
 * Holds one shared drawable size, raising any axis below 1 pixel to 1.
 */
#include "engine/core/screen.h"

#include <glm/common.hpp>

namespace engine {

namespace {
glm::vec2 g_screen{1920, 1080};
}

glm::vec2 Screen::size() { return g_screen; }
void Screen::setSize(glm::vec2 pixels) { g_screen = glm::max(pixels, glm::vec2(1)); }

}  // namespace engine
