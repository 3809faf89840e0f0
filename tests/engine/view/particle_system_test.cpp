/*
 * Checks a particle system's life: Play emits the burst at once, time then adds particles at the
 * emission rate, ages them and applies gravity, and a one-shot stops after its cycle. Some tests
 * step a system alone through Simulate, others run it through scene frames. The fixture makes a
 * burst-only system, and each test changes what it needs before calling Play.
 */
#include "engine/view/particle_system.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scene.hpp"
#include "tests/engine/view/view_test_util.hpp"

using namespace eng;

namespace {
class ParticleTest : public ::testing::Test {
protected:
    // A one-shot burst that waits to be played, like the giant's pay-in effect.
    ParticleSystem* MakeBurst(Vec3 pos = {}, Quat rot = {}) {
        GameObject* o = scene.CreateObject("burst");
        o->SetActive(false);  // configure before it wakes
        o->transform()->SetPositionAndRotation(pos, rot);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        ps->duration = 1;
        ps->emissionRate = 0;
        ps->burstCount = 20;
        // Half the cycle length, so the particles die while the system is still within its one
        // second cycle.
        ps->startLifetime = 0.5f;
        o->SetActive(true);
        return ps;
    }
    Scene scene;
};
}  // namespace

TEST_F(ParticleTest, PlayBurstsFromTheSystemAlongItsConeAtStartSpeed) {
    Quat rot = Quat::Euler(-90, 0, 0);  // cone pointing up
    ParticleSystem* ps = MakeBurst({1, 2, 3}, rot);
    ps->startSpeed = 10;
    ps->startSize = 0.8f;
    ps->coneAngle = 30;
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // Counted with no frame in between, which is also why the particles below still sit at the
    // system's position.
    ASSERT_EQ(ps->particleCount(), 20);
    for (const Particle& p : ps->particles()) {
        EXPECT_TRUE(Near(p.position, {1, 2, 3}));
        EXPECT_NEAR(p.velocity.magnitude(), 10, 1e-3f);
        EXPECT_LE(Vec3::Angle(p.velocity, Vec3::up()), 30.01f);
        EXPECT_EQ(p.size, 0.8f);
    }
}

TEST_F(ParticleTest, GravityModifierPullsParticlesDown) {
    ParticleSystem* ps = MakeBurst();
    ps->startSpeed = 0;
    ps->gravityModifier = 1.8f;
    ps->Play();
    ps->Simulate(0.1f);
    for (const Particle& p : ps->particles()) {
        // With no start speed, gravity is the whole velocity: -9.81 x 1.8 x 0.1 = about -1.77.
        EXPECT_NEAR(p.velocity.y, -9.81f * 1.8f * 0.1f, 1e-4f);
        EXPECT_LT(p.position.y, 0);
    }
}

TEST_F(ParticleTest, AOneShotEndsWhenItsParticlesDieAndPlaysAgainAfterwards) {
    ParticleSystem* ps = MakeBurst();
    ps->Play();
    scene.Frame(0.3f);
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Play();  // still emitting: no second burst
    EXPECT_EQ(ps->particleCount(), 20);
    scene.Frame(0.3f);  // particles are 0.6 s old: gone
    EXPECT_EQ(ps->particleCount(), 0);
    // No particles are left at 0.6 s, but the cycle runs to 1 s, so an empty system isn't yet a
    // finished one.
    EXPECT_TRUE(ps->isEmitting());
    scene.Frame(0.3f);
    scene.Frame(0.3f);  // 1.2 s: the one second cycle is over
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleTest, EmissionRateAndLoopingKeepAStreamUpToTheCap) {
    ParticleSystem* ps = MakeBurst();
    ps->burstCount = 0;
    ps->emissionRate = 10;
    ps->looping = true;
    // Long enough that none die during the test, so the count equals the number emitted.
    ps->startLifetime = 100;
    ps->Play();
    for (int i = 0; i < 25; ++i) ps->Simulate(0.1f);  // 2.5 s across two cycle ends
    EXPECT_EQ(ps->particleCount(), 25);
    // The cycle time wraps at the duration: 2.5 s leaves 0.5.
    EXPECT_NEAR(ps->time(), 0.5f, 1e-3f);
    ps->maxParticles = 30;
    for (int i = 0; i < 20; ++i) ps->Simulate(0.1f);
    // Another 2 s at 10 per second would make 45; the cap holds the count at 30.
    EXPECT_EQ(ps->particleCount(), 30);
    ps->Stop();
    // With 100 s lifetimes the particles would outlast the step below, so they are removed by
    // hand.
    ps->Clear();
    ps->Simulate(1);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, SameSeedSameParticlesAndPlayOnAwakeStartsOnEnable) {
    ParticleSystem* a = MakeBurst();
    ParticleSystem* b = MakeBurst();
    // The seed has to be in place before Play, which draws the burst's directions.
    a->randomSeed = b->randomSeed = 7;
    a->Play();
    b->Play();
    // An assert, because the loop indexes both lists by a's count.
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i)
        EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);

    GameObject* tpl = scene.CreateTemplate("sparks");
    auto* t = tpl->AddComponent<ParticleSystem>();
    t->burstCount = 5;
    t->emissionRate = 0;
    GameObject* copy = scene.Instantiate(tpl);
    EXPECT_EQ(copy->GetComponent<ParticleSystem>()->particleCount(), 5);
    EXPECT_EQ(t->particleCount(), 0) << "a template never plays";
    // The two bursts and the copy; the template isn't registered.
    EXPECT_EQ(scene.registry<ParticleSystem>().items().size(), 3u);
}
