#pragma once
// The on-screen touch controls: the thumb stick, the touch pad and the receiver interface through
// which the stick feeds the game's movement input.
#include "platform/touch/joystick.h"
#include "platform/touch/stick_axis_receiver.h"
#include "platform/touch/touch_pad.h"

namespace platform {
// Makes the touch-control component types known by name to scene files. Call once at start-up.
void RegisterTouchTypes();
}  // namespace platform
