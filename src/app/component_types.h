#pragma once
namespace app {
// Makes every component type known by name to scene files: the engine's, the platform's and each
// game library's, each through the library's own registration. Called once at start-up.
void RegisterComponentTypes();
}  // namespace app
