/*
 * Moves a store file and its side files to a shared new name. SetAside first picks a free
 * timestamped name, then renames the side files and finally the main file, stopping at the first
 * failed rename.
 */
#include "platform/kvstore/set_aside.h"

#include <array>
#include <ctime>
#include <system_error>

namespace platform::kvstore_detail {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> kSideFileSuffixes = {"-journal", "-wal", "-shm"};

std::string LocalTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

// Side names count as well, because a POSIX rename silently replaces an existing target.
// symlink_status does not follow links, so a dangling link also counts as taken.
bool NameTaken(const fs::path& base) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(base, ec))) return true;
  for (const char* suffix : kSideFileSuffixes) {
    if (fs::exists(fs::symlink_status(WithSuffix(base, suffix), ec))) return true;
  }
  return false;
}

fs::path FreeAsideName(const fs::path& file) {
  const fs::path base = WithSuffix(file, ".damaged-" + LocalTimestamp());
  fs::path candidate = base;
  // Each suffix is added to base, not to the last candidate, so the names run base, base-2, base-3
  // rather than base-2-3.
  for (int n = 2; NameTaken(candidate); ++n) candidate = WithSuffix(base, "-" + std::to_string(n));
  return candidate;
}

}  // namespace

SetAsideResult SetAside(const fs::path& file) {
  const fs::path target = FreeAsideName(file);
  std::error_code ec;
  // Side files first: if one cannot move, the main file stays put too, so no fresh file is ever
  // created next to a journal that belongs to the old one.
  for (const char* suffix : kSideFileSuffixes) {
    const fs::path side = WithSuffix(file, suffix);
    if (!fs::exists(fs::symlink_status(side, ec))) continue;
    fs::rename(side, WithSuffix(target, suffix), ec);
    if (ec) return {std::nullopt, "cannot rename " + side.string() + ": " + ec.message()};
  }
  fs::rename(file, target, ec);
  if (ec) return {std::nullopt, "cannot rename " + file.string() + ": " + ec.message()};
  return {target, {}};
}

}  // namespace platform::kvstore_detail
