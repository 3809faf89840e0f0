#include "engine/io/input.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Input, PressAndReleaseAreDerivedFromHeldAcrossFrames) {
    Input::Reset();
    struct Frame {
        bool held, pressed, released;
    };
    const Frame frames[] = {
        {false, false, false}, {true, true, false},   {true, false, false},
        {false, false, true},  {false, false, false}, {true, true, false},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        Input::BeginFrame(frames[i].held, Vec2{float(i), 2});
        EXPECT_EQ(Input::pointerHeld(), frames[i].held) << "frame " << i;
        EXPECT_EQ(Input::pointerPressed(), frames[i].pressed) << "frame " << i;
        EXPECT_EQ(Input::pointerReleased(), frames[i].released) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(Input::pointerPosition().x, 5);
    Input::Reset();
}

TEST(Input, KeysAndTypedTextLastOneFrame) {
    Input::Reset();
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
    Input::Reset();
}

}  // namespace
}  // namespace eng
