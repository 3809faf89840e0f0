#pragma once

#include <cstdint>

namespace eng {

/// Frame timing, set by the frame loop. Read it anywhere on the main loop.
struct Time {
    /// Seconds covered by the current frame (clamped), or the physics step inside a step.
    static inline float deltaTime = 0.0f;
    /// Game time in seconds at the start of this frame.
    static inline double time = 0.0;
    /// The fixed physics step.
    static inline float fixedDeltaTime = 0.02f;
    /// Longest frame the loop will simulate; a stalled frame must not teleport crowds.
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    /// Frames begun since the loop started.
    static inline uint64_t frameCount = 0;
};

/// Application settings that backends honour.
struct Application {
    /// Frames per second the backend aims for; -1 lets it run as fast as vsync allows.
    static inline int targetFrameRate = -1;
};

}  // namespace eng
