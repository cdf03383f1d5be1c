#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/Coroutine.h"

namespace engine {

class Clock;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, RealTime, Condition };
    Kind kind = Kind::NextFrame;
    double until = 0;  // game or real time, for the timed kinds
    std::function<bool()> condition;
};

/// A waiting routine: a C++20 coroutine owned by a component (see Component::StartCoroutine).
///
/// Rules, in one place:
///   - It runs at once, when started, up to its first co_await.
///   - co_await WaitForSeconds(s), started at game time t, resumes on the first frame whose game
///     time is >= t + s (within Clock::kTimeEpsilon); it never resumes on the frame it waited on.
///   - co_await WaitForSecondsRealtime(s) does the same with real time, so it keeps going at
///     time scale 0.
///   - co_await NextFrame() resumes on the next frame; WaitUntil(f) on the first frame f() holds.
///   - Routines resume in the order they were started, after the frame's delayed calls.
///   - A routine stops for good when its object is deactivated or destroyed, its scene is
///     unloaded, or it is stopped by handle.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        const Clock* clock = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle handle() const { return handle_; }
    bool Done() const { return !handle_ || handle_.done(); }

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

/// Identifies one started routine, for StopCoroutine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
double GameTimeOf(const Clock* clock);
double RealTimeOf(const Clock* clock);

template <class Setter>
struct WaitAwaiter {
    Setter setWait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { setWait(h.promise()); }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline auto WaitForSeconds(double seconds) {
    auto set = [seconds](Routine::promise_type& p) {
        p.wait = {RoutineWait::Kind::GameTime, detail::GameTimeOf(p.clock) + seconds, {}};
    };
    return detail::WaitAwaiter<decltype(set)>{set};
}

inline auto WaitForSecondsRealtime(double seconds) {
    auto set = [seconds](Routine::promise_type& p) {
        p.wait = {RoutineWait::Kind::RealTime, detail::RealTimeOf(p.clock) + seconds, {}};
    };
    return detail::WaitAwaiter<decltype(set)>{set};
}

inline auto NextFrame() {
    auto set = [](Routine::promise_type& p) { p.wait = {RoutineWait::Kind::NextFrame, 0, {}}; };
    return detail::WaitAwaiter<decltype(set)>{set};
}

inline auto WaitUntil(std::function<bool()> condition) {
    auto set = [condition = std::move(condition)](Routine::promise_type& p) {
        p.wait = {RoutineWait::Kind::Condition, 0, condition};
    };
    return detail::WaitAwaiter<decltype(set)>{set};
}

}  // namespace engine
