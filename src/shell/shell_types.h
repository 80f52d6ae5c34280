#pragma once
namespace game {
// Makes the screens' and the saved progress's component types known by name to scene files. Called
// once at start-up.
void RegisterShellTypes();
}  // namespace game
