#pragma once
#include <string>

namespace engine {

// Progress of a background scene load. Progress stops at 0.9 while activation is held back and
// reaches 1 (done) only once the new scene has replaced the old one.
class BackgroundTask {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  bool activationAllowed = true;

 private:
  friend class Engine;
  float progress_ = 0;
  bool done_ = false;
  std::string error_;
};

}  // namespace engine
