#pragma once
// Timed routines: C++20 coroutines owned by a component and advanced once a
// frame by the scheduler. Inside one:
//   co_await NextFrame();          resume in the next frame
//   co_await Seconds(0.5f);        scaled time (stands still at time scale 0)
//   co_await RealSeconds(0.5f);    real time
//   co_await WaitUntil([&] { return ready; });
//   co_await OtherRoutine();       run another to its end first
// Starting a routine runs its first step at once.
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/routine/coroutine_compat.h"
#include "engine/routine/frame_pool.h"

namespace tt {

enum class WaitKind : uint8_t { None, Frame, Scaled, Real, Until, Child };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    long resumeFrame = 0;  // for Frame: the frame number to resume in
    float remaining = 0;   // for Scaled / Real
    std::function<bool()> until;
    uint64_t childId = 0;

    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::exception_ptr error;

    static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::Release(frame, size); }
  };
  using HandleType = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(HandleType h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  HandleType Release() {
    HandleType h = h_;
    h_ = nullptr;
    return h;
  }
  explicit operator bool() const { return static_cast<bool>(h_); }

  // Awaiting a routine from inside another runs it as a child: the parent
  // resumes when the child has finished.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(HandleType parent);
  void await_resume() const noexcept {}

 private:
  HandleType h_;
};

// Identifies a started routine, for Stop, Pause and Resume. Reads as not
// running once the routine ended or was stopped.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) const;
  void await_resume() const noexcept {}
};

struct Seconds {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) const {
    h.promise().wait = WaitKind::Scaled;
    h.promise().remaining = seconds;
  }
  void await_resume() const noexcept {}
};

struct RealSeconds {
  float seconds;
  explicit RealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) const {
    h.promise().wait = WaitKind::Real;
    h.promise().remaining = seconds;
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::HandleType h) {
    h.promise().wait = WaitKind::Until;
    h.promise().until = std::move(condition);
  }
  void await_resume() const noexcept {}
};

}  // namespace tt
