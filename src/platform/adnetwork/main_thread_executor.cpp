/*
 * Collects work under a lock and runs it in posting order after releasing the lock, so a running
 * item may itself call post() without deadlock.
 */
#include "platform/adnetwork/main_thread_executor.h"

namespace platform::ads {

void MainThreadQueue::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
}

void MainThreadQueue::drain() {
  std::vector<std::function<void()>> now;
  {
    std::lock_guard lock(mutex_);
    now.swap(pending_);
  }
  for (auto& work : now) work();
}

bool MainThreadQueue::empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

}  // namespace platform::ads
