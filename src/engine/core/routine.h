#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the engine between frames.
//
//   engine::Routine Door::swing() {
//     ...
//     co_await engine::WaitSeconds(2);
//     ...
//   }
//   StartRoutine(swing());
//
// A routine may wait for seconds of scaled (or unscaled) time, for the next frame, for the end of
// the frame, for a condition, for an asynchronous operation, or for another routine.
#include <functional>
#include <memory>

#include "engine/lang/coroutine.h"

namespace engine {

struct RoutineWait {
  enum class Kind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };
  Kind kind = Kind::None;
  double resumeAt = 0;  // clock time at which a Seconds/RealSeconds wait ends
  long frame = 0;       // frame in which a NextFrame wait began
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    co::coroutine_handle<promise_type> child;  // a routine this one waits for
    co::coroutine_handle<promise_type> parent;

    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  bool valid() const { return bool(handle_); }

  // `co_await otherRoutine()` inside a routine runs it to its end before continuing.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(Handle waiting) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Identifies a started routine; it can tell whether the routine is still running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}
  bool running() const { return alive_ && *alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

namespace detail {
double ScaledClock();
double UnscaledClock();
long FrameClock();

struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of scaled time: frozen while the time scale is 0.
inline detail::WaitAwaiter WaitSeconds(double seconds) {
  return {RoutineWait{RoutineWait::Kind::Seconds, detail::ScaledClock() + seconds, 0, {}}};
}
inline detail::WaitAwaiter WaitRealSeconds(double seconds) {
  return {RoutineWait{RoutineWait::Kind::RealSeconds, detail::UnscaledClock() + seconds, 0, {}}};
}
inline detail::WaitAwaiter NextFrame() {
  return {RoutineWait{RoutineWait::Kind::NextFrame, 0, detail::FrameClock(), {}}};
}
inline detail::WaitAwaiter WaitFrameEnd() { return {RoutineWait{RoutineWait::Kind::EndOfFrame, 0, 0, {}}}; }
inline detail::WaitAwaiter WaitUntilTrue(std::function<bool()> condition) {
  return {RoutineWait{RoutineWait::Kind::Until, 0, 0, std::move(condition)}};
}

// Anything with isDone() (a background scene load, an HTTP request) can be awaited.
template <class Op>
requires requires(const Op& op) {
  { op.isDone() } -> std::convertible_to<bool>;
}
detail::WaitAwaiter WaitFor(std::shared_ptr<Op> op) {
  return WaitUntilTrue([op] { return op->isDone(); });
}

}  // namespace engine
