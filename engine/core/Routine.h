#pragma once
// Stepwise routines: C++20 coroutines that a component starts and the engine
// resumes once a frame (after Update) until they finish. A routine says what
// it waits for with co_await:
//   co_await NextFrame();                 // resume in the next frame
//   co_await WaitSeconds(1.5f);           // scaled game time
//   co_await WaitSecondsRealtime(2.0f);   // ignores the time scale
//   co_await WaitUntil([&] { return ready; });
// A routine dies with its component (disable, destroy) or on StopRoutine.
//
// Give WaitUntil a lambda whose captures are trivially destructible (this,
// plain pointers, references, numbers): g++ 12 may destroy the temporaries
// of a co_await operand twice, which with a captured shared_ptr is a
// use-after-free (AddressSanitizer caught one). Keep owning handles in the
// routine's locals instead.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = int;

struct RoutineWait {
    enum class Kind { NextFrame, Seconds, SecondsRealtime, Until };
    Kind kind = Kind::NextFrame;
    float seconds = 0;
    std::function<bool()> until;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        float waited = 0;  // time accumulated towards a Seconds wait
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return bool(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // Resumes once if its wait is over; scaled/unscaled are this frame's
    // deltas. Returns false once the routine has finished.
    bool Step(float scaled, float unscaled);
    // Runs the routine up to its first wait (done by StartRoutine).
    void Begin() {
        if (handle_ && !handle_.done()) handle_.resume();
    }
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

  private:
    Handle handle_;
};

struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = std::move(wait);
        h.promise().waited = 0;
    }
    void await_resume() const noexcept {}
};

inline RoutineAwaiter NextFrame() {
    return {RoutineWait{RoutineWait::Kind::NextFrame, 0, {}}};
}
inline RoutineAwaiter WaitSeconds(float s) {
    return {RoutineWait{RoutineWait::Kind::Seconds, s, {}}};
}
inline RoutineAwaiter WaitSecondsRealtime(float s) {
    return {RoutineWait{RoutineWait::Kind::SecondsRealtime, s, {}}};
}
inline RoutineAwaiter WaitUntil(std::function<bool()> f) {
    return {RoutineWait{RoutineWait::Kind::Until, 0, std::move(f)}};
}

inline bool Routine::Step(float scaled, float unscaled) {
    if (Done()) return false;
    auto& p = handle_.promise();
    bool ready = true;
    switch (p.wait.kind) {
        case RoutineWait::Kind::NextFrame:
            break;
        case RoutineWait::Kind::Seconds:
            p.waited += scaled;
            ready = p.waited >= p.wait.seconds;
            break;
        case RoutineWait::Kind::SecondsRealtime:
            p.waited += unscaled;
            ready = p.waited >= p.wait.seconds;
            break;
        case RoutineWait::Kind::Until:
            ready = !p.wait.until || p.wait.until();
            break;
    }
    if (ready) handle_.resume();
    return !handle_.done();
}

}  // namespace engine
