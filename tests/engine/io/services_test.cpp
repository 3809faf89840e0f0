/*
 * Checks how a ServicesScope swaps the services reached through static accessors and puts the
 * former ones back when it is destroyed. Scopes nest like a stack, so block braces end the inner
 * one at a chosen point. The clock, the frame rate and the input are static state too, and they
 * are reset both on entry and on exit.
 */
#include "engine/io/services.hpp"

#include <gtest/gtest.h>

#include "engine/flow/time.hpp"
#include "engine/io/input.hpp"

namespace eng {
namespace {

TEST(ServicesScope, InstallsTheGivenServicesAndBringsTheOuterOnesBack) {
    MemoryStore store;
    SilentAudio audio;
    RecordingHaptics haptics;
    std::vector<std::string> heard;
    // The scope is given pointers to locals, which are declared before it and so outlive it.
    ServicesScope outer(
        {.store = &store,
         .audio = &audio,
         .haptics = &haptics,
         .telemetry = [&](std::string_view e, const TelemetryFields&) { heard.emplace_back(e); },
         .screen = {300, 200}});
    Prefs::Current().SetInt("Coins", 3);
    Haptics::Current().LightImpact();
    Telemetry::Emit("outer");
    EXPECT_EQ(store.GetInt("Coins"), 3);
    EXPECT_EQ(haptics.pulses().size(), 1u);
    EXPECT_EQ(&AudioDevice::Current(), &audio);
    {
        // Services left out are the inner scope's own, fresh ones; nobody hears its events.
        ServicesScope inner;
        EXPECT_FALSE(Prefs::Current().HasKey("Coins"));
        EXPECT_NE(dynamic_cast<RecordingAudio*>(&AudioDevice::Current()), nullptr);
        EXPECT_NE(&Haptics::Current(), &haptics);
        Telemetry::Emit("inner");
        // The screen size is left out as well, so the width is the default 540 and not the outer
        // 300.
        EXPECT_FLOAT_EQ(Input::screenSize().x, 540);
    }
    Telemetry::Emit("outer again");
    EXPECT_EQ(&Prefs::Current(), &store);
    EXPECT_EQ(&Haptics::Current(), &haptics);
    EXPECT_EQ(heard, (std::vector<std::string>{"outer", "outer again"}));
    EXPECT_FLOAT_EQ(Input::screenSize().x, 300);
}

TEST(ServicesScope, InputAndTheClockStartFreshOnEntryAndOnExit) {
    auto dirty = [] {
        Time::time = 12.5;
        Time::frameCount = 40;
        Application::targetFrameRate = 30;
        Input::BeginFrame(true, {5, 5});
        Input::QueuePointer(false, {6, 6});
    };
    auto fresh = [] {
        // The comma operator starts a new frame first, so a release still queued by `dirty` would
        // show up in pointerReleased.
        return Time::time == 0 && Time::frameCount == 0 && Application::targetFrameRate == -1 &&
               !Input::pointerHeld() && (Input::BeginFrame(), !Input::pointerReleased());
    };
    dirty();
    {
        ServicesScope scope;
        EXPECT_TRUE(fresh());
        dirty();
    }
    EXPECT_TRUE(fresh());
}

}  // namespace
}  // namespace eng
