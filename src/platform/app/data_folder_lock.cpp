#include "platform/app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace platform::Application {

DataFolderLock DataFolderLock::Take(const std::filesystem::path& folder) {
  DataFolderLock lock;
  lock.file_ = folder / kFileName;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    lock.reason_ = "cannot create " + folder.string() + ": " + ec.message();
    return lock;
  }
  // Close-on-exec: an address handed to the desktop's handler starts a process that must not
  // inherit the folder (it would keep it locked after the game has gone).
  int fd = ::open(lock.file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file left by another user of the folder can still be locked through a read-only open.
  if (fd < 0 && errno == EACCES) fd = ::open(lock.file_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    lock.reason_ = "cannot open " + lock.file_.string() + ": " + std::strerror(errno);
    return lock;
  }
  // flock rather than fcntl locks: those belong to the process and vanish when any descriptor of
  // the file is closed, which any later open-and-close of the file elsewhere in the game would do.
  int taken;
  do {
    taken = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (taken != 0 && errno == EINTR);
  if (taken != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      lock.outcome_ = Outcome::InUse;
    } else {
      lock.reason_ = "cannot lock " + lock.file_.string() + ": " + std::strerror(error);
    }
    return lock;
  }
  lock.fd_ = fd;
  lock.outcome_ = Outcome::Held;
  return lock;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : outcome_(other.outcome_),
      file_(std::move(other.file_)),
      reason_(std::move(other.reason_)),
      fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    outcome_ = other.outcome_;
    file_ = std::move(other.file_);
    reason_ = std::move(other.reason_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

// Closing the only descriptor lets go of the lock. The file itself stays: a copy starting at this
// moment may have opened it already, and would lock the removed file while the next copy locked a
// new one, and both would run.
DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform::Application
