/*
 * Moves, ages and emits particles. Each frame Simulate first advances the living particles, then
 * emits new ones, which therefore start at age 0 and move from the next step on. Play resets the
 * cycle and the random sequence, and Emit serves both bursts and the steady rate.
 */
#include "engine/view/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/flow/time.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::OnEnable() {
    scene().registry<ParticleSystem>().Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { scene().registry<ParticleSystem>().Remove(this); }

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Play() {
    if (emitting_) return;
    // Seed in the high 32 bits, play count in the low ones, so successive plays draw from
    // different seeds.
    random_ = Random((static_cast<uint64_t>(randomSeed) << 32) | plays_++);
    emitting_ = true;
    time_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Emit(int count) {
    Vec3 origin = transform()->position();
    Quat rot = transform()->rotation();
    // Directions uniform over the cone's spherical cap: cos(theta) uniform in [cos(angle), 1].
    float cosMax = std::cos(Mathf::Clamp(coneAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Particles beyond the cap are dropped, not queued.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float cosT = random_.Range(cosMax, 1.0f);
        // The max guards the square root against a slightly negative value from rounding.
        float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        float phi = random_.Range(0.0f, 2.0f * Mathf::PI);
        Vec3 dir = rot * Vec3{sinT * std::cos(phi), sinT * std::sin(phi), cosT};
        particles_.push_back({origin, dir * startSpeed, 0.0f, startLifetime, startSize});
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    Vec3 pull{0, -kGravity * gravityModifier * dt, 0};
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so a step already moves with the new speed.
        p.velocity += pull;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    // Checked only after the particles have moved, so they live on once emission has stopped.
    if (!emitting_) return;
    // Emission of this frame, up to the end of the cycle; the rest carries into the next cycle.
    float left = dt;
    // One pass per cycle touched by the frame. With duration 5, time_ 4.9 and dt 0.3, the first
    // pass emits for 0.1 s and restarts the cycle with its burst, the second emits for 0.2 s.
    while (emitting_ && left > 0) {
        float remaining = std::max(0.0f, duration - time_);
        bool cycleEnds = left >= remaining;
        float step = cycleEnds ? remaining : left;
        emitDebt_ += emissionRate * step;
        // At rate 10 a step of 0.25 s owes 2.5 particles: 2 are emitted and 0.5 is kept.
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        left -= step;
        time_ = cycleEnds ? duration : time_ + step;
        if (!cycleEnds) break;
        // A zero duration must not loop: its steps would be 0 and left would never shrink.
        if (looping && duration > 0) {
            time_ = 0;
            Emit(burstCount);
        } else {
            emitting_ = false;
        }
    }
}

}  // namespace eng
