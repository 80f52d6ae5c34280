/*
 * Registers the door component and exposes its open flag to reflection.
 */
#include "world/door.h"

namespace game {

KEL_DEFINE_TYPE(door)
void door::Reflect(engine::TypeBuilder<door>& r) { r.KEL_FIELD(dooropen); }

}  // namespace game
