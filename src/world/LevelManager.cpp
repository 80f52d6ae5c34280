/*
 * Defines the abstract level interface's type, with no reflected fields.
 */
#include "world/LevelManager.h"

namespace game {

KEL_DEFINE_TYPE(LevelManager)
void LevelManager::Reflect(engine::TypeBuilder<LevelManager>&) {}

}  // namespace game
