#pragma once
// Timed routines: C++20 coroutines owned by a component. A routine body co_awaits one of the
// waits below; the engine resumes it when the wait is over. Routines are started and stopped
// by name through the owning component (Component::startRoutine / stopRoutine).

#include "engine/core/Coroutine.hpp"

#include <exception>
#include <utility>

namespace throng {

// Resume once this much game time has passed (on the first frame at or after it).
struct WaitSeconds {
    float seconds;
};
// Resume on the next frame, after its frame ticks.
struct WaitFrame {};
// Resume at the end of this frame, before destruction takes effect.
struct WaitEndOfFrame {};

enum class WaitKind { None, Seconds, Frame, EndOfFrame };

class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0.0f;

        Routine get_return_object() {
            return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)};
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }

        coro::suspend_always await_transform(WaitSeconds w) noexcept {
            wait = WaitKind::Seconds;
            seconds = w.seconds;
            return {};
        }
        coro::suspend_always await_transform(WaitFrame) noexcept {
            wait = WaitKind::Frame;
            return {};
        }
        coro::suspend_always await_transform(WaitEndOfFrame) noexcept {
            wait = WaitKind::EndOfFrame;
            return {};
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) {
                handle_.destroy();
            }
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) {
            handle_.destroy();
        }
    }

    Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

} // namespace throng
