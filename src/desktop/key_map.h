#pragma once
// SDL key codes → the engine's key codes. Kept apart from the event loop so it can be checked
// without a window.
#include <cstdint>

#include "engine/input/input.h"

namespace desktop {

// The engine's code for an SDL keycode (SDL_Keycode is a 32-bit int), or Key::None for keys the
// game has no use for.
engine::KeyName MapKey(std::int32_t sdlKeycode);

}  // namespace desktop
