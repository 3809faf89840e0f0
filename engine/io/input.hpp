// Input as the game reads it: one primary pointer (mouse or first touch) and key-down tests.
// Backends feed it once per frame, before the frame runs.
#pragma once

#include <set>
#include <string>

#include "engine/core/math.hpp"

namespace eng {

/// Keys the game tests; backends map their own codes onto these.
enum class Key { Space, Enter, Escape, Backspace, Left, Right, Up, Down, A, D, E, M, N, P, Q, R, S, W };

class Input {
public:
    /// The primary pointer is down (held) this frame.
    static bool pointerHeld() { return state().held; }
    /// The pointer went down this frame.
    static bool pointerPressed() { return state().pressed; }
    /// The pointer was released this frame.
    static bool pointerReleased() { return state().released; }
    /// Pointer position in screen pixels, origin bottom-left, y up.
    static Vec2 pointerPosition() { return state().position; }
    static bool GetKeyDown(Key k) { return state().keysDown.count(k) != 0; }
    /// UTF-8 text typed this frame (for focused text fields).
    static const std::string& typedText() { return state().typed; }
    /// Screen size in pixels.
    static Vec2 screenSize() { return state().screen; }

    /// Backends: begin a frame with the new pointer state. Pressed/released are derived.
    static void BeginFrame(bool held, Vec2 position);
    static void PressKey(Key k) { state().keysDown.insert(k); }
    static void Type(const std::string& utf8) { state().typed += utf8; }
    static void SetScreenSize(Vec2 size) { state().screen = size; }
    /// Back to no pointer, no keys (tests).
    static void Reset();

private:
    struct State {
        bool held = false, pressed = false, released = false;
        Vec2 position{};
        std::set<Key> keysDown;
        std::string typed;
        Vec2 screen{540, 960};
    };
    static State& state();
};

}  // namespace eng
