#pragma once
// Work handed over from any thread, run on the main thread during the next frame update. The
// ad network raises two of its callbacks off the main thread; this is how they get back.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::ads {

class MainThreadQueue {
 public:
  void post(std::function<void()> work);
  // Main thread only. Work posted while draining waits for the next call.
  void drain();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

namespace MainThread {
// Safe from any thread. Does nothing once the engine that owned the queue has gone.
void Post(std::function<void()> work);
}  // namespace MainThread

}  // namespace platform::ads
