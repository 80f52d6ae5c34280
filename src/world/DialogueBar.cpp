/*
 * Defines the abstract dialogue bar's type, with no fields to reflect.
 */
#include "world/DialogueBar.h"

namespace game {

KEL_DEFINE_TYPE(DialogueBar)
void DialogueBar::Reflect(engine::TypeBuilder<DialogueBar>&) {}

}  // namespace game
