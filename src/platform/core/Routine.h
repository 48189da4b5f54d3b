#pragma once
// Timed routines: coroutines that wait on the real or the scaled clock, a number of frames, or
// a condition, and then go on. A routine belongs to a component and ends with it.
//
//   eng::Routine Foo::waitThenComplete() {
//       co_await eng::WaitRealSeconds{2.0f};
//       LevelComplete();
//   }
//   startRoutine(waitThenComplete());

#include "Coroutine.h"

#include <exception>
#include <functional>
#include <utility>

namespace eng {

enum class WaitKind { None, RealSeconds, ScaledSeconds, Frames, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double amount = 0.0; // seconds or frames, relative until the scheduler fixes a deadline
    std::function<bool()> condition;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    /// True when the routine has run to its end (or holds nothing).
    bool done() const { return !h_ || h_.done(); }
    /// Runs the routine until its next wait; returns false once it has ended.
    bool resume() {
        if (done()) return false;
        h_.promise().wait = {};
        h_.resume();
        return !h_.done();
    }
    /// What the routine waits for now.
    const RoutineWait& wait() const { return h_.promise().wait; }

  private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
} // namespace detail

/// Waits this many seconds of real time (unaffected by the time scale).
struct WaitRealSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::RealSeconds, seconds, {}}}; }
};

/// Waits this many seconds of scaled game time.
struct WaitSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const {
        return {{WaitKind::ScaledSeconds, seconds, {}}};
    }
};

/// Waits this many frames (1 = the next frame).
struct WaitFrames {
    int frames = 1;
    detail::WaitAwaiter operator co_await() const {
        return {{WaitKind::Frames, static_cast<double>(frames), {}}};
    }
};

/// Waits until the condition holds, checked once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::Until, 0.0, condition}}; }
};

} // namespace eng
