// routine.h — resumable routines as C++20 coroutines. A routine awaits game seconds, real
// seconds or the next frame; the scheduler owns the coroutine and resumes it when its wait
// is over. `co_await nextFrame();` `co_await waitSeconds(1.5f);` `co_await waitRealSeconds(2);`
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace sg {

struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds };
  Kind kind = Kind::None;
  double seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // The body does not run on creation; the first resume, in Scheduler::start, enters it.
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Suspending at the end keeps the coroutine frame alive, so done() and the stored error can
    // still be read; reset() must then destroy it.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // Kept for the scheduler, which rethrows it under the owner's guard once resume() has
    // returned.
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  // Emptying the source leaves one owner, so the frame is destroyed once.
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  // An empty routine counts as done.
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  void reset() {
    // Legal on a suspended coroutine alone, which is why the scheduler defers stopping one that is
    // running.
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  Handle handle_;
};

struct RoutineAwaiter {
  RoutineWait wait;
  // Suspends even for a zero wait, so waitSeconds(0) still gives up the current frame.
  bool await_ready() const noexcept { return false; }
  // Leaves the wait in the promise, where Scheduler::resume reads it after control comes back.
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};

inline RoutineAwaiter nextFrame() { return {{RoutineWait::Kind::NextFrame, 0}}; }
inline RoutineAwaiter waitSeconds(double s) { return {{RoutineWait::Kind::GameSeconds, s}}; }
inline RoutineAwaiter waitRealSeconds(double s) { return {{RoutineWait::Kind::RealSeconds, s}}; }

}  // namespace sg
