#pragma once
// One game per data folder. Two copies on the same saves would each start from what the file held at
// their launch and write over each other's progress, so a copy that finds the folder taken does not
// start at all. The lock is an flock on <folder>/kelvora.lock, held for as long as the returned
// object lives; the system lets go of it when the process ends in any way (a crash, kill -9), so
// a lock is never left behind.
#include <filesystem>
#include <memory>
#include <string>

namespace platform::Application {

class DataFolderLock {
 public:
  enum class Outcome {
    Held,         // this process has the folder
    InUse,        // another process holds it
    Unavailable,  // the lock file cannot be made (no rights, no folder): nothing was locked
  };
  // Creates the folder if needed and takes its lock without waiting.
  static DataFolderLock Take(const std::filesystem::path& folder);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  Outcome outcome() const { return outcome_; }
  const std::filesystem::path& file() const { return file_; }
  const std::string& reason() const { return reason_; }  // why, when Unavailable

  static constexpr const char* kFileName = "kelvora.lock";

 private:
  DataFolderLock() = default;
  Outcome outcome_ = Outcome::Unavailable;
  std::filesystem::path file_;
  std::string reason_;
  int fd_ = -1;
};

}  // namespace platform::Application
