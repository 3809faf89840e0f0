// Input as the game reads it: one primary pointer (mouse or first touch) and key-down tests.
// Backends queue the pointer's changes as they happen; each frame begins by taking them in.
#pragma once

#include <deque>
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

    /// Backends: the pointer as it stood at one event (a press, a release or a move).
    static void QueuePointer(bool held, Vec2 position);
    /// Backends: begins a frame with the queued pointer events, up to the second press or
    /// release among them: a press and its release between two frames are seen in two frames,
    /// the press first. Keys and typed text start empty.
    static void BeginFrame();
    /// Scripted input (bots, tests): begins a frame with the pointer as given.
    static void BeginFrame(bool held, Vec2 position) {
        QueuePointer(held, position);
        BeginFrame();
    }
    static void PressKey(Key k) { state().keysDown.insert(k); }
    static void Type(const std::string& utf8) { state().typed += utf8; }
    static void SetScreenSize(Vec2 size) { state().screen = size; }
    /// Back to no pointer, no keys, nothing queued.
    static void Reset();

private:
    struct PointerEvent {
        bool held;
        Vec2 position;
    };
    struct State {
        bool held = false, pressed = false, released = false;
        Vec2 position{};
        std::deque<PointerEvent> queued;
        std::set<Key> keysDown;
        std::string typed;
        Vec2 screen{540, 960};
    };
    static State& state();
};

}  // namespace eng
