// A person's thumb on the touch screen, for the bots: taps (a press, the release on the same spot
// the next frame, then a short pause) and drags of the floating joystick. Sets eng::Input.
#pragma once

#include "engine/core/math.hpp"
#include "engine/ui/button.hpp"

namespace app {

class Thumb {
public:
    /// Goes on with a tap under way; true while it does (this frame's input is then set).
    bool Busy();
    /// Presses the centre of b; the release follows on the next frame.
    void Tap(eng::Button& b);
    /// Holds the joystick pulled towards dir (screen axes, y up); a zero dir lets go.
    void Drag(eng::Vec2 dir);

private:
    static constexpr int kTapPause = 20;  // frames between taps, as a person's thumb needs
    static constexpr float kPull = 220;   // pixels off the joystick's centre: full deflection
    bool tapping_ = false;
    int wait_ = 0;
    eng::Vec2 tapAt_{};
};

}  // namespace app
