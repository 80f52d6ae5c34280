/*
 * Defines the receiver's component type, which reflects no fields.
 */
#include "platform/touch/stick_axis_receiver.h"

namespace platform {

KEL_DEFINE_TYPE(StickAxisReceiver)
void StickAxisReceiver::Reflect(engine::TypeBuilder<StickAxisReceiver>&) {}

}  // namespace platform
