// Timed sequences: coroutines owned by a component, resumed by the frame loop after the frame
// updates once their wait is over. Waits: Seconds(t), NextFrame(), Until(pred), or another Task
// (which then runs as part of this one).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/flow/coroutine.hpp"

namespace eng {

/// Wait for t seconds of game time; ends on the first frame boundary at or after it.
struct Seconds {
    explicit Seconds(float s) : seconds(s) {}
    float seconds;
};
/// Wait until the next frame.
struct NextFrame {};
/// Wait until pred() is true, tested once per frame from the next frame on.
struct Until {
    explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
};

class Task;

struct TaskPromise {
    enum class Wait { None, Seconds, Frame, Until, Child };
    Wait wait = Wait::None;
    double resumeAt = 0;
    uint64_t frame = 0;
    std::function<bool()> pred;
    coro::coroutine_handle<TaskPromise> child;

    Task get_return_object();
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct WaitAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(coro::coroutine_handle<TaskPromise>) const noexcept {}
        void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(Seconds s);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(Until u);

    struct ChildAwaiter {
        coro::coroutine_handle<TaskPromise> child;
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return false; }
        bool await_suspend(coro::coroutine_handle<TaskPromise> parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Task&& t);
};

/// A timed sequence. Owns its coroutine until StartCoroutine takes it over.
class Task {
public:
    using promise_type = TaskPromise;
    using Handle = coro::coroutine_handle<TaskPromise>;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    ~Task() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }

    /// Whether the wait of h (and of the child it waits on) is over; resumes it if so.
    /// Returns true once h has finished.
    static bool Advance(Handle h);

private:
    Handle h_;
};

inline Task TaskPromise::get_return_object() { return Task(Task::Handle::from_promise(*this)); }

}  // namespace eng
