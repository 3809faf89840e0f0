#include "engine/io/input.hpp"

#include <gtest/gtest.h>

#include "engine/io/services.hpp"

namespace eng {
namespace {

struct Seen {
    bool held, pressed, released;
    bool operator==(const Seen&) const = default;
};

Seen Next() {
    Input::BeginFrame();
    return {Input::pointerHeld(), Input::pointerPressed(), Input::pointerReleased()};
}

TEST(Input, PressAndReleaseAreDerivedFromHeldAcrossFrames) {
    ServicesScope services;
    const Seen frames[] = {
        {false, false, false}, {true, true, false},   {true, false, false},
        {false, false, true},  {false, false, false}, {true, true, false},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        Input::BeginFrame(frames[i].held, Vec2{float(i), 2});
        EXPECT_EQ((Seen{Input::pointerHeld(), Input::pointerPressed(), Input::pointerReleased()}), frames[i])
            << "frame " << i;
    }
    EXPECT_FLOAT_EQ(Input::pointerPosition().x, 5);
}

// A click shorter than a frame, or two taps between two frames at a low frame rate, must reach
// the game as presses and releases it can see.
TEST(Input, EveryQueuedPressAndReleaseGetsAFrameOfItsOwn) {
    ServicesScope services;
    Input::QueuePointer(true, {10, 10});
    Input::QueuePointer(false, {10, 10});
    Input::QueuePointer(true, {30, 30});
    Input::QueuePointer(false, {30, 30});
    const Seen expected[] = {{true, true, false},
                             {false, false, true},
                             {true, true, false},
                             {false, false, true},
                             {false, false, false}};
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(Next(), expected[i]) << "frame " << i;
    EXPECT_FLOAT_EQ(Input::pointerPosition().x, 30);
}

TEST(Input, MovesBetweenFramesEndWhereThePointerLastWasAndAnEmptyQueueKeepsIt) {
    ServicesScope services;
    Input::QueuePointer(true, {1, 1});
    Input::QueuePointer(true, {2, 5});
    Input::QueuePointer(true, {3, 9});
    EXPECT_EQ(Next(), (Seen{true, true, false}));
    EXPECT_FLOAT_EQ(Input::pointerPosition().y, 9);
    // A drag is held with no new events: still held, not pressed again.
    EXPECT_EQ(Next(), (Seen{true, false, false}));
    EXPECT_FLOAT_EQ(Input::pointerPosition().y, 9);
    // The release takes the moves queued before it, and waits for the frame after a press.
    Input::QueuePointer(true, {4, 4});
    Input::QueuePointer(false, {5, 4});
    EXPECT_EQ(Next(), (Seen{false, false, true}));
    EXPECT_FLOAT_EQ(Input::pointerPosition().x, 5);
}

TEST(Input, KeysAndTypedTextLastOneFrame) {
    ServicesScope services;
    Input::BeginFrame(false, {});
    Input::PressKey(Key::M);
    Input::Type("Zoë");
    Input::Type("!");
    EXPECT_TRUE(Input::GetKeyDown(Key::M));
    EXPECT_FALSE(Input::GetKeyDown(Key::N));
    EXPECT_EQ(Input::typedText(), "Zoë!");
    Input::BeginFrame(false, {});
    EXPECT_FALSE(Input::GetKeyDown(Key::M));
    EXPECT_EQ(Input::typedText(), "");
}

}  // namespace
}  // namespace eng
