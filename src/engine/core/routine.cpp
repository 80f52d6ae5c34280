#include "engine/core/routine.h"

#include <cstdio>
#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // A routine that throws is a programming error; dying loudly beats running on half-done.
  std::fputs("fatal: exception escaped a routine\n", stderr);
  std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle waiting) noexcept {
  // The child is now owned by the waiting routine's frame chain; the scheduler resumes it first.
  Handle child = release();
  waiting.promise().child = child;
  waiting.promise().wait = {};
  child.promise().parent = waiting;
}

}  // namespace engine
