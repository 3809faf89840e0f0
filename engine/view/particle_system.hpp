// A CPU particle effect the renderer draws as sprites: bursts and streams of particles that fly
// out of a cone, fall under gravity and die after their lifetime.
//
// Particles live in world space: they leave the system where it stood when they were emitted,
// so a burst on a moving body stays behind it. Emission is a cone about the system's +z.
// Each Play restarts a random sequence seeded from randomSeed and the play count, so a
// seeded game draws the same particles every run without touching the game's own draws.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/component.hpp"

namespace eng {

/// One live particle.
struct Particle {
    Vec3 position{};
    Vec3 velocity{};
    /// Seconds since emission.
    float age = 0;
    /// Seconds it lives in all.
    float lifetime = 1;
    /// Diameter in world units.
    float size = 1;
};

class ParticleSystem : public Component {
public:
    /// Seconds one emission cycle lasts.
    float duration = 5;
    /// Starts the cycle over at its end (bursts again); otherwise emission ends.
    bool looping = true;
    /// Starts playing whenever the system is enabled.
    bool playOnAwake = true;
    /// Lifetime of each new particle, in seconds.
    float startLifetime = 5;
    /// Speed of each new particle along its emission direction, in units per second.
    float startSpeed = 5;
    /// Diameter of each new particle, in world units.
    float startSize = 1;
    Color startColor = Color::white();
    /// Multiple of the world's gravity (9.81 down) that pulls the particles.
    float gravityModifier = 0;
    /// Particles emitted per second while playing.
    float emissionRate = 10;
    /// Particles emitted at once at the start of each cycle.
    int burstCount = 0;
    /// Cap on live particles; emission pauses at the cap.
    int maxParticles = 1000;
    /// Half-angle of the emission cone about +z, in degrees (0: a straight jet, 90: a half sphere).
    float coneAngle = 25;
    uint32_t randomSeed = 0;

    /// Starts a cycle (with its burst) unless one is under way; living particles carry on.
    void Play();
    /// Ends emission; living particles fly on until they die.
    void Stop();
    /// Removes every living particle.
    void Clear() { particles_.clear(); }
    /// Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    /// The living particles. Don't keep the reference across frames.
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    /// Advances the particles and the emission by dt seconds (Update calls this with the frame time).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    THRONG_FIELDS(duration, looping, playOnAwake, startLifetime, startSpeed, startSize, startColor,
                  gravityModifier, emissionRate, burstCount, maxParticles, coneAngle, randomSeed)

private:
    void Emit(int count);

    std::vector<Particle> particles_;
    Random random_{0};
    uint32_t plays_ = 0;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;  // fraction of a particle owed by the emission rate
};

}  // namespace eng
