#pragma once
// Moving a damaged store file out of the way without ever deleting it.

#include <filesystem>
#include <optional>
#include <string>

namespace platform::kvstore_detail {

struct SetAsideResult {
  std::optional<std::filesystem::path> moved_to;  // empty when nothing was moved
  std::string error;                              // why, when nothing was moved
};

// Renames `file` to "<file>.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3", ... appended when
// that name is taken). SQLite's side files ("-journal", "-wal", "-shm") that are still there travel
// with it under the same new name, so nothing of the old file lingers beside the fresh one (SQLite
// itself consumes a journal or log it can make sense of when the damaged file is first read).
SetAsideResult SetAside(const std::filesystem::path& file);

}  // namespace platform::kvstore_detail
