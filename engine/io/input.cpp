/*
 * Turns per-frame pointer samples into press and release edges, kept in one static state.
 */
#include "engine/io/input.hpp"

namespace eng {

Input::State& Input::state() {
    static State s;
    return s;
}

void Input::BeginFrame(bool held, Vec2 position) {
    State& s = state();
    // Both edges compare with last frame's held flag, so it is overwritten only after them.
    s.pressed = held && !s.held;
    s.released = !held && s.held;
    s.held = held;
    s.position = position;
    s.keysDown.clear();
    s.typed.clear();
}

void Input::Reset() { state() = State{}; }

}  // namespace eng
