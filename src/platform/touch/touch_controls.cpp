/*
 * Calls StaticType() on the three touch components, once per process, to make them known.
 */
#include "platform/touch/touch_controls.h"

namespace platform {

void RegisterTouchTypes() {
  static const bool once = [] {
    for (const engine::TypeInfo* t : {&StickAxisReceiver::StaticType(), &Joystick::StaticType(), &TouchPad::StaticType()})
      (void)t;
    return true;
  }();
  (void)once;
}

}  // namespace platform
