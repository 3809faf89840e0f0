#include "engine/flow/task.hpp"

#include "engine/flow/time.hpp"

namespace eng {

TaskPromise::WaitAwaiter TaskPromise::await_transform(Seconds s) {
    wait = Wait::Seconds;
    resumeAt = Time::time + static_cast<double>(s.seconds);
    return {};
}

TaskPromise::WaitAwaiter TaskPromise::await_transform(NextFrame) {
    wait = Wait::Frame;
    frame = Time::frameCount;
    return {};
}

TaskPromise::WaitAwaiter TaskPromise::await_transform(Until u) {
    wait = Wait::Until;
    frame = Time::frameCount;
    pred = std::move(u.pred);
    return {};
}

TaskPromise::ChildAwaiter TaskPromise::await_transform(Task&& t) { return ChildAwaiter{t.Release()}; }

bool TaskPromise::ChildAwaiter::await_suspend(coro::coroutine_handle<TaskPromise> parent) {
    // The child runs at once up to its first wait, like a sequence that was just started.
    child.resume();
    if (child.done()) return false;
    parent.promise().wait = Wait::Child;
    parent.promise().child = child;
    return true;
}

bool Task::Advance(Handle h) {
    if (h.done()) return true;
    TaskPromise& p = h.promise();
    switch (p.wait) {
        case TaskPromise::Wait::None:
            break;
        case TaskPromise::Wait::Seconds:
            // A hair of slack so 24 frames of 1/60 s do end a 0.4 s wait.
            if (Time::time + 1e-6 < p.resumeAt) return false;
            break;
        case TaskPromise::Wait::Frame:
            if (Time::frameCount <= p.frame) return false;
            break;
        case TaskPromise::Wait::Until:
            if (Time::frameCount <= p.frame || !p.pred()) return false;
            p.pred = nullptr;
            break;
        case TaskPromise::Wait::Child:
            if (!Advance(p.child)) return false;
            p.child = {};  // the awaiter in the parent's frame still owns and frees it
            break;
    }
    p.wait = TaskPromise::Wait::None;
    h.resume();
    return h.done();
}

}  // namespace eng
