#include "fixture.h"

namespace animation_test {

KEL_DEFINE_TYPE(AnimationProbe)

void AnimationProbe::Reflect(engine::TypeBuilder<AnimationProbe>& r) {
  r.KEL_METHOD(ping).KEL_METHOD(count).KEL_METHOD(say);
}

// Scene files find types by name; register the probe before any test loads one.
const bool kProbeRegistered = (AnimationProbe::StaticType(), true);

}  // namespace animation_test
