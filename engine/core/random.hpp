// Seeded pseudo-random numbers that give the same sequence on every platform: the generator
// (xoshiro128**) and the mappings to ints and floats are our own, not the standard library's
// distributions, whose results differ between libstdc++ and libc++.
#pragma once

#include <cstdint>

namespace eng {

class Random {
public:
    /// A generator whose whole sequence follows from seed.
    explicit Random(uint64_t seed = 0);

    /// The next raw 32-bit draw.
    uint32_t NextUInt();
    /// Integer in [a, b): never b. Returns a when a >= b.
    int Range(int a, int b);
    /// Float in [a, b] (either order); both ends can come out.
    float Range(float a, float b);
    /// Float in [0, 1], both ends included, in steps of 1 / (2^24 - 1).
    float Value();

    /// The process-wide generator game code draws from.
    static Random& Global();
    /// Reseeds the process-wide generator (the headless runner's --seed).
    static void InitState(uint64_t seed);

private:
    uint32_t s_[4];
};

}  // namespace eng
