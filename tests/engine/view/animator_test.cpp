/*
 * Checks the animator as a store of named booleans and as a clock for one looping cycle. The phase
 * grows each frame by delta time times speed over cycle length, and wraps at 1. Controller and
 * cycle length belong to the setup that a copy inherits, while speed and booleans are run-time
 * state that starts afresh.
 */
#include "engine/view/animator.hpp"

#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"

using namespace eng;

TEST(Animator, BooleanParametersDefaultToFalseAndKeepTheirValues) {
    Scene scene;
    auto* anim = scene.CreateObject("body")->AddComponent<Animator>();
    EXPECT_FALSE(anim->GetBool("Sag"));
    anim->SetBool("Sag", true);
    anim->SetBool("Cep", false);
    anim->SetBool("Sag", true);
    EXPECT_TRUE(anim->GetBool("Sag"));
    EXPECT_FALSE(anim->GetBool("Cep"));
    EXPECT_FALSE(anim->GetBool("sag")) << "names are case-sensitive";
    // Two entries: setting a name twice keeps one, and reading the unknown "sag" adds none.
    EXPECT_EQ(anim->parameters().size(), 2u);
}

TEST(Animator, PhaseAdvancesBySpeedWhileEnabledAndHoldsWhileDisabled) {
    Scene scene;
    auto* anim = scene.CreateObject("body")->AddComponent<Animator>();
    anim->cycleLength = 2;
    anim->speed = 1.5f;
    scene.Frame(0.1f);  // Start frame: Update runs too
    // 0.1 s x 1.5 / 2 s = 0.075 of a cycle.
    EXPECT_NEAR(anim->normalizedTime(), 0.075f, 1e-5f);
    anim->SetEnabled(false);
    for (int i = 0; i < 5; ++i) scene.Frame(0.1f);
    EXPECT_NEAR(anim->normalizedTime(), 0.075f, 1e-5f);
    anim->SetEnabled(true);
    for (int i = 0; i < 13; ++i) scene.Frame(0.1f);  // 1.4 s at 1.5x = 1.05 cycles in all: wraps
    // The disabled 0.5 s is left out: 14 enabled frames give 1.4 x 1.5 / 2 = 1.05, which wraps to
    // 0.05.
    EXPECT_NEAR(anim->normalizedTime(), 0.05f, 1e-4f);
    anim->speed = 0;
    scene.Frame(0.1f);
    EXPECT_NEAR(anim->normalizedTime(), 0.05f, 1e-4f);
}

TEST(Animator, ACopyTakesTheControllerButStartsWithFreshState) {
    Scene scene;
    GameObject* tpl = scene.CreateTemplate("unit");
    auto* anim = tpl->AddComponent<Animator>();
    anim->controller = "unit";
    anim->cycleLength = 0.8f;
    anim->speed = 3;
    anim->SetBool("Multiply", true);
    auto* copy = scene.Instantiate(tpl)->GetComponent<Animator>();
    EXPECT_EQ(copy->controller, "unit");
    EXPECT_EQ(copy->cycleLength, 0.8f);
    // The copy is back at speed 1, not the template's 3.
    EXPECT_EQ(copy->speed, 1);
    EXPECT_FALSE(copy->GetBool("Multiply"));
}
