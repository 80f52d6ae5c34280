#pragma once
namespace platform {
// Makes every platform component type known by name to scene files. Call once at start-up.
void RegisterPlatformTypes();
}  // namespace platform
