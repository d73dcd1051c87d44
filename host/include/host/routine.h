// Routines: C++20 coroutines owned by a component and resumed by the runtime.
//
//   host::Routine Blink() { for (;;) { Toggle(); co_await host::Seconds{0.5f}; } }
//   StartRoutine(Blink());
#pragma once

#include <cmath>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace host {

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::function<bool()> predicate;
    std::int64_t suspendedFrame = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (m_handle) m_handle.destroy();
      m_handle = std::exchange(o.m_handle, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (m_handle) m_handle.destroy();
  }

  Handle Release() { return std::exchange(m_handle, nullptr); }
  bool Valid() const { return static_cast<bool>(m_handle); }

 private:
  Handle m_handle;
};

namespace detail {
std::int64_t CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();
// A wait of NaN, infinite or negative length lasts until the next frame.
inline double WaitLength(float seconds) { return std::isfinite(seconds) && seconds > 0.f ? seconds : 0.0; }
}  // namespace detail

// Waits until the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::NextFrame;
    h.promise().suspendedFrame = detail::CurrentFrame();
  }
  void await_resume() const noexcept {}
};

// Waits for seconds of scaled game time.
struct Seconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Seconds;
    h.promise().until = detail::CurrentGameTime() + detail::WaitLength(seconds);
    h.promise().suspendedFrame = detail::CurrentFrame();
  }
  void await_resume() const noexcept {}
};

// Waits for seconds of real time.
struct RealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::RealSeconds;
    h.promise().until = detail::CurrentRealTime() + detail::WaitLength(seconds);
    h.promise().suspendedFrame = detail::CurrentFrame();
  }
  void await_resume() const noexcept {}
};

// Waits until the predicate holds, checked once per frame. With g++ 12, keep the predicate's
// captures non-owning (raw values, this, Refs): a `co_await Until{...}` whose lambda owned a
// shared_ptr was seen to free it twice under the address sanitizer (a compiler bug with
// temporaries in co_await); a loop over `co_await NextFrame{}` does the same job safely.
struct Until {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::Until;
    h.promise().predicate = std::move(predicate);
    h.promise().suspendedFrame = detail::CurrentFrame();
  }
  void await_resume() const noexcept {}
};

}  // namespace host
