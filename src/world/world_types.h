#pragma once
namespace game {
// Makes the player's, the locomotion's and the household's component types known by name to scene
// files. Called once at start-up.
void RegisterWorldTypes();
}  // namespace game
