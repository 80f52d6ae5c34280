#pragma once
namespace engine {
// Makes every engine component type known by name to scene files. Call once at start-up.
void RegisterEngineTypes();
}  // namespace engine
