#pragma once
namespace game {
// Makes the level play's component types (level manager, dialogue bar, mini-games) known by name
// to scene files. Called once at start-up.
void RegisterLevelPlayTypes();
}  // namespace game
