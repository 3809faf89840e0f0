#include "engine/io/input.hpp"

namespace eng {

Input::State& Input::state() {
    static State s;
    return s;
}

void Input::QueuePointer(bool held, Vec2 position) { state().queued.push_back({held, position}); }

void Input::BeginFrame() {
    State& s = state();
    const bool wasHeld = s.held;
    while (!s.queued.empty()) {
        const PointerEvent& e = s.queued.front();
        // One change of held per frame, so game code sees each press and each release.
        if (e.held != s.held && s.held != wasHeld) break;
        s.held = e.held;
        s.position = e.position;
        s.queued.pop_front();
    }
    s.pressed = s.held && !wasHeld;
    s.released = !s.held && wasHeld;
    s.keysDown.clear();
    s.typed.clear();
}

void Input::Reset() { state() = State{}; }

}  // namespace eng
