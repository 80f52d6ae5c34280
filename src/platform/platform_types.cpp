#include "platform/platform_types.h"

#include "platform/fader/fader.h"

namespace platform {

void RegisterPlatformTypes() {
  static const bool once = [] {
    for (const engine::TypeInfo* t : {&Fader::StaticType()}) (void)t;
    return true;
  }();
  (void)once;
}

}  // namespace platform
