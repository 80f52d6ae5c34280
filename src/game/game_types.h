#pragma once
namespace game {
// Makes every game component type known by name to scene files. Call once at start-up.
void RegisterGameTypes();
}  // namespace game
