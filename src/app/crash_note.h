#pragma once
// A crash (a fatal signal, or an exception nobody caught) leaves a short note in the state
// folder: what happened, when, the game's version and a backtrace; standard error says where.
// The program then dies of the same signal, so its exit status tells the same story as before.
//
// Under AddressSanitizer or ThreadSanitizer the sanitizer keeps these signals (its own report
// is better), and nothing is installed.
#include <filesystem>

namespace app {

// Installs the handlers; notes go into `folder` (the state folder if empty), made when the first
// note is written. Returns false when the build's sanitizer owns the signals.
bool InstallCrashNotes(const std::filesystem::path& folder = {});

// The game's own version, as the notes give it.
const char* GameVersion();

}  // namespace app
