#pragma once
// Routines: C++20 coroutines hosted by a component and resumed by the engine's frame.
//
//   engine::Routine Blink(Handle<GameObject> light) {
//     co_await engine::Wait::Seconds(0.5);
//     if (light) light->SetActive(false);
//   }
//
// A routine must not capture references to things that die before it ends: take arguments by value
// and hold Handles. Lambdas with captures must not be coroutines (their captures die with the lambda).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = uint64_t;

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Child };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double waitUntil = 0;  // absolute scaled or real time, by kind
    uint64_t setFrame = 0;  // frame in which the wait began; frame waits resume on a later frame
    std::function<bool()> predicate;
    Handle child;  // the routine this one awaits, owned here
    bool failed = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    template <class A>
    A&& await_transform(A&& a) { return std::forward<A>(a); }
    struct ChildAwaiter {
      promise_type* self;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) noexcept {}
      void await_resume() const noexcept {}
    };
    // Awaiting another routine runs it as a child; this one resumes when the child ends.
    ChildAwaiter await_transform(Routine&& r);
    ~promise_type();
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Destroy(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(h_); }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  void Destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace Wait {
namespace detail {
struct Base {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Scaled game seconds.
struct Seconds : detail::Base {
  double seconds;
  explicit Seconds(double s) : seconds(s) {}
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
};
struct RealSeconds : detail::Base {
  double seconds;
  explicit RealSeconds(double s) : seconds(s) {}
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
};
struct NextFrame : detail::Base {
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wait = WaitKind::NextFrame;
  }
};
struct EndOfFrame : detail::Base {
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wait = WaitKind::EndOfFrame;
  }
};
// Checked once a frame, at the routine step.
struct Until : detail::Base {
  std::function<bool()> predicate;
  explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    h.promise().wait = WaitKind::Until;
    h.promise().predicate = std::move(predicate);
  }
};
}  // namespace Wait

}  // namespace engine
