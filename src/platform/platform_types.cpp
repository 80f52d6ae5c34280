/*
 * Takes the address of each platform component's StaticType on the first call; the static local
 * makes later calls do nothing more.
 */
#include "platform/platform_types.h"

#include "platform/fader/fader.h"
#include "platform/touch/touch_controls.h"

namespace platform {

void RegisterPlatformTypes() {
  static const bool once = [] {
    for (const engine::TypeInfo* t :
         {&Fader::StaticType(), &StickAxisReceiver::StaticType(), &Joystick::StaticType(), &TouchPad::StaticType()})
      (void)t;
    return true;
  }();
  (void)once;
}

}  // namespace platform
