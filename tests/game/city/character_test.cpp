// The giant: walking by the stick only while touched, sliding along buildings, the label that keeps
// facing the view, the scale clamps, the pay-in burst, and the jump from the ramp with its timing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/rect_transform.hpp"
#include "engine/view/camera.hpp"
#include "game/city/jump_trigger.hpp"
#include "game/opponents/target_pointer.hpp"
#include "tests/game/city/city_fixture.hpp"

namespace city_test {
namespace {

using eng::Vec3;

class GiantTest : public CityTest {
protected:
    void SetUp() override {
        giant = MakeGiant({0, 0, 0});
        Frames(1);
    }
    Vec3 Pos() const { return giant->transform()->position(); }
    bool Run() const { return giant->_animator->GetBool("Run"); }

    game::CharacterControl* giant = nullptr;
};

TEST_F(GiantTest, WalksWhereTheStickPointsAtItsSpeedOnlyWhileTouched) {
    struct Case {
        float h, v;
    };
    for (Case c : {Case{1, 0}, Case{0, 1}, Case{-0.3f, 0.4f}, Case{0.2f, -0.1f}}) {
        SCOPED_TRACE(testing::Message() << c.h << ", " << c.v);
        Release();
        Teleport(giant, {0, 0, 0});
        Push(c.h, c.v);
        const Vec3 from = Pos();
        Hold(10);
        const Vec3 way = Pos() - from;
        const Vec3 dir = Vec3{c.h, 0, c.v}.normalized();
        // One speed whatever the deflection, no vertical part.
        EXPECT_NEAR(way.magnitude(), 10 * giant->_speed * kFrame, 1e-3f);
        EXPECT_NEAR(Vec3::Dot(way.normalized(), dir), 1, 1e-4f);
        EXPECT_FLOAT_EQ(Pos().y, 0);
        EXPECT_TRUE(Run());
        EXPECT_GT(Vec3::Dot(giant->transform()->forward(), dir), 0.9f) << "turned towards the way";
        Release();
        EXPECT_FALSE(Run()) << "the touch ended";
        const Vec3 stopped = Pos();
        Frames(5);
        EXPECT_EQ(Pos(), stopped) << "no touch, no walk";
    }
}

TEST_F(GiantTest, TouchHeldWithTheStickCentredNeitherMovesNorTurns) {
    Push(1, 0);
    Hold(3);
    ASSERT_TRUE(Run());
    const Vec3 at = Pos();
    const eng::Quat facing = giant->transform()->rotation();
    Frame(true, kTouch);  // back to the centre, finger still down
    Hold(5);
    EXPECT_EQ(Pos(), at);
    EXPECT_EQ(giant->transform()->rotation(), facing);
    EXPECT_FALSE(Run());
}

TEST_F(GiantTest, SlidesAlongSolidBuildingsInsteadOfPassingThem) {
    eng::GameObject* building = scene.CreateObject("Building");
    building->transform()->SetPosition({8, 5, 0});
    building->AddComponent<eng::BoxCollider>()->SetSize({4, 10, 40});
    Push(1, 0.2f);
    Hold(40);
    // The capsule's radius is 0.6 x 4; the wall's face stands at x = 6.
    EXPECT_LE(Pos().x, 6 - 2.4f + 0.01f);
    EXPECT_GT(Pos().z, 2) << "the sideways part of the push carries on along the wall";
}

TEST_F(GiantTest, LabelKeepsOneOrientationWhateverTheHeading) {
    for (Vec3 push : {Vec3{1, 0, 0}, Vec3{-1, 0, 0.3f}, Vec3{0, 0, -1}}) {
        Release();
        Push(push.x, push.z);
        Hold(30);
        const eng::Quat label = giant->_scoreBack->rotation();
        EXPECT_LT(eng::Quat::Angle(label, eng::Quat::Euler(58, 0, 0)), 0.1f);
    }
}

TEST_F(GiantTest, UpdateScaleKeepsGiantAndBackingWithinTheirRanges) {
    struct Case {
        float giant, back, value, giantAfter, backAfter;
    };
    const Case cases[] = {
        {4, 1.5f, -0.01f, 3.99f, 1.5f + 0.01f / 1.2f},  // one pay-in point
        {6, 1.5f, -0.01f, 5, 1.5f + 0.01f / 1.2f},      // larger than 5 before: drops to 5
        {3, 2, -0.01f, 3, 2},                           // both at their floors and ceilings
        {3.2f, 1.3f, 0.5f, 3.7f, 1.3f},                 // growing shrinks the backing, not below 1.3
        {1, 1, 0, 3, 1.3f},                             // out of range with no change: clamped
        {4.9f, 1.9f, 1, 5, 1.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.giant << " " << c.back << " " << c.value);
        giant->transform()->SetLocalScale({c.giant, c.giant, c.giant});
        giant->_scoreBack->SetLocalScale({c.back, c.back, c.back});
        giant->UpdateScale(c.value);
        EXPECT_NEAR(giant->transform()->localScale().x, c.giantAfter, 1e-5f);
        EXPECT_EQ(giant->transform()->localScale().x, giant->transform()->localScale().z);
        EXPECT_NEAR(giant->_scoreBack->localScale().x, c.backAfter, 1e-5f);
    }
}

TEST_F(GiantTest, ScoreGoesToTheLabelAndAddScoreHasNoBound) {
    giant->SetScore(3);
    EXPECT_EQ(giant->_scoreText->text, "3");
    giant->AddScore(-5);
    EXPECT_EQ(giant->GetScore(), -2);
    EXPECT_EQ(giant->_scoreText->text, "-2");
}

TEST_F(GiantTest, PayInBurstIsMadeOnceAndReplayed) {
    giant->PlayParticle();
    EXPECT_EQ(giant->installedParticle(), nullptr) << "no template, nothing plays";

    eng::ParticleSystem* tmpl = MakeParticleTemplate();
    giant->SetParticle(tmpl);
    Teleport(giant, {5, 0, 7});
    giant->PlayParticle();
    eng::ParticleSystem* burst = giant->installedParticle();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform()->parent(), giant->transform());
    EXPECT_LT(Vec3::Distance(burst->transform()->position(), {5, 0, 7}), 1e-4f);
    EXPECT_EQ(burst->transform()->localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(burst->startSize, 0.8f);
    EXPECT_FLOAT_EQ(burst->startSpeed, 10);
    EXPECT_FLOAT_EQ(burst->gravityModifier, 1.8f);
    EXPECT_TRUE(burst->isEmitting());

    RunFor(0.3f);
    ASSERT_FALSE(burst->isEmitting());
    giant->PlayParticle();
    EXPECT_EQ(giant->installedParticle(), burst) << "the same instance replays";
    EXPECT_TRUE(burst->isEmitting());
    EXPECT_EQ(giant->transform()->childCount(), 3) << "model, label and one burst";
}

// A ramp with its pointer east of the giant, and the finish point further on.
class JumpTest : public GiantTest {
protected:
    void SetUp() override {
        GiantTest::SetUp();
        finish = scene.CreateObject("Finish")->transform();
        finish->SetPosition({60, 0.5f, 0});
        landing = scene.CreateObject("Landing")->AddComponent<eng::ParticleSystem>();
        landing->playOnAwake = false;
        landing->looping = false;
        landing->duration = 0.05f;
        next = scene.CreateObject("NextScene");
        next->SetActive(false);
        giant->_finishPoint = finish;
        giant->_jumpParticle = landing;
        giant->_nextScene = next;

        ramp = scene.CreateObject("Ramp");
        ramp->transform()->SetPosition({12, 0, 0});
        auto* box = ramp->AddComponent<eng::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({4, 4, 10});
        box->SetCenter({0, 2, 0});
        ramp->AddComponent<game::JumpTrigger>();
        // The pointer's arrow, hidden once the ramp has been used.
        arrow = scene.CreateObject("Arrow")->AddComponent<eng::RectTransform>();
        auto* view = scene.CreateObject("View")->AddComponent<eng::Camera>();
        pointer = ramp->AddComponent<game::TargetPointer>();
        pointer->_target = arrow;
        pointer->_lookTarget = ramp->transform();
        pointer->_mainCharacter = giant->transform();
        pointer->_camera = view;
        Frames(1);
    }
    /// Walks the giant east until the ramp takes it; returns the time of the take-off.
    double WalkOntoRamp() {
        Push(1, 0);
        for (int i = 0; i < 200 && !giant->isJump(); ++i) Hold(1);
        EXPECT_TRUE(giant->isJump());
        return eng::Time::time;
    }
    bool ControllerOn() const { return giant->_characterController->enabled(); }
    /// Frames until `seconds` of game time have passed since t0 (waits end on these boundaries).
    void RunUntil(double t0, double seconds) {
        while (eng::Time::time - t0 < seconds - 1e-4) Hold(1);
    }

    eng::Transform* finish = nullptr;
    eng::ParticleSystem* landing = nullptr;
    eng::GameObject* next = nullptr;
    eng::GameObject* ramp = nullptr;
    eng::RectTransform* arrow = nullptr;
    game::TargetPointer* pointer = nullptr;
};

TEST_F(JumpTest, TakeOffLandingAndControlFollowTheirTimes) {
    const int pulses = LightPulses();
    WalkOntoRamp();
    const double t0 = eng::Time::time;
    EXPECT_TRUE(giant->_animator->GetBool("Jump"));
    EXPECT_FALSE(ControllerOn());
    EXPECT_EQ(Played(game::SoundTypes::Jump), 1);
    EXPECT_EQ(LightPulses(), pulses + 1);
    EXPECT_FALSE(pointer->enabled()) << "the ramp's pointer goes off once it has been used";
    ASSERT_EQ(events.Named("jump").size(), 1u);
    EXPECT_EQ(events.Named("jump")[0].Int("score"), giant->GetScore());
    EXPECT_FALSE(arrow->gameObject()->activeSelf());

    // The hop rises about 30 over the straight line at its middle, while the stick is ignored.
    const Vec3 start = Pos();
    RunFor(0.8f);
    const Vec3 middle = (start + finish->position()) * 0.5f;
    EXPECT_NEAR(Pos().y - middle.y, 30, 3);
    EXPECT_LT(eng::Quat::Angle(giant->transform()->rotation(), eng::Quat::identity()), 0.5f);

    // Landing effects at 1.3 s, before the hop ends.
    RunUntil(t0, 1.28);
    EXPECT_FALSE(landing->isEmitting());
    EXPECT_EQ(Played(game::SoundTypes::Ground), 0);
    Hold(1);
    EXPECT_TRUE(landing->isPlaying());
    EXPECT_EQ(Played(game::SoundTypes::Ground), 1);
    EXPECT_FALSE(giant->_animator->GetBool("Jump"));
    EXPECT_FALSE(Run());
    EXPECT_TRUE(giant->isJump());

    // On the finish point at 1.6 s; control and the next-scene object at 1.8 s.
    RunUntil(t0, 1.6);
    EXPECT_LT(Vec3::Distance(Pos(), finish->position()), 1e-3f);
    RunUntil(t0, 1.78);
    EXPECT_TRUE(giant->isJump());
    EXPECT_FALSE(next->activeSelf());
    Hold(1);
    EXPECT_FALSE(giant->isJump());
    EXPECT_TRUE(ControllerOn());
    EXPECT_TRUE(next->activeSelf());

    // The giant stays controllable on the finish point.
    const Vec3 landed = Pos();
    Hold(5);
    EXPECT_GT(Pos().x, landed.x);
}

TEST_F(JumpTest, ASecondJumpWaitsForTheFirstAndTheRampJumpsAgainAfterIt) {
    WalkOntoRamp();
    giant->Jump();  // as a second contact would
    RunFor(1.0f);
    EXPECT_EQ(Played(game::SoundTypes::Jump), 1);
    RunFor(1.0f);
    ASSERT_FALSE(giant->isJump());
    Release();
    next->SetActive(false);

    // Back to the ramp: the same hop to the same finish point.
    Teleport(giant, {0, 0, 0});
    WalkOntoRamp();
    RunFor(1.9f);
    EXPECT_EQ(Played(game::SoundTypes::Jump), 2);
    EXPECT_LT(Vec3::Distance(Pos(), finish->position()), 3) << "landed, then walked on a little";
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(JumpTest, OnlyTheGiantTakesTheRamp) {
    eng::GameObject* other = scene.CreateObject("Walker");
    other->tag = "CharacterCell";
    other->transform()->SetPosition({12, 0, 0});
    other->AddComponent<eng::CharacterController>();
    Frames(3);
    EXPECT_TRUE(pointer->enabled());
    EXPECT_FALSE(giant->isJump());
}

}  // namespace
}  // namespace city_test
