#pragma once
namespace game {
// Makes the ad and promotion component types known by name to scene files. Called once at start-
// up.
void RegisterAdTypes();
}  // namespace game
