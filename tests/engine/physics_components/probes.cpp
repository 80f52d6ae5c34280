/*
 * Supplies the type definitions for the fixture's three components; Walker alone reflects a field,
 * its pace.
 */
#include "fixture.h"

namespace physics_components_test {

KEL_DEFINE_TYPE(TriggerProbe)
void TriggerProbe::Reflect(engine::TypeBuilder<TriggerProbe>&) {}

KEL_DEFINE_TYPE(TriggerHook)
void TriggerHook::Reflect(engine::TypeBuilder<TriggerHook>&) {}

KEL_DEFINE_TYPE(Walker)
void Walker::Reflect(engine::TypeBuilder<Walker>& r) { r.KEL_FIELD(pace); }

}  // namespace physics_components_test
