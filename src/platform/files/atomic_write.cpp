/*
 * The content passes through write, fsync, close and rename, each attempted only while the earlier
 * ones succeeded, except close, which runs regardless so the descriptor is released. The first
 * failure decides the text in `error`, which must not be null.
 */
#include "platform/files/atomic_write.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace platform::files {
namespace {

// Reads errno, so it has to be called straight after the failing call.
std::string reason(const std::string& what, const std::filesystem::path& file) {
  return what + " " + file.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    // A write may accept only part of the text, so the loop drops what was taken and continues; an
    // interrupted call is repeated.
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A zero-byte write sets no errno, so one is supplied for the message.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string* error) {
  std::error_code ec;
  // The result is not examined here: if the folder is missing, the open below fails and reports
  // it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temp = file;
  // The process id keeps two processes from sharing a temporary file.
  temp += ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = reason("cannot create", temp);
    return false;
  }
  bool ok = writeAll(fd, text);
  if (!ok) *error = reason("cannot write", temp);
  if (ok && ::fsync(fd) != 0) ok = false, *error = reason("cannot flush", temp);
  if (::close(fd) != 0 && ok) ok = false, *error = reason("cannot close", temp);
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) ok = false, *error = reason("cannot rename over", file);
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder's entry.
  const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace platform::files
