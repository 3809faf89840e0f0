// A GL context for tests that draw: EGL surfaceless where Mesa offers it, else a hidden window
// on the display, else on an Xvfb this fixture starts (and stops) itself. Tests skip with the
// reason when none of these gives a context.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backends/desktop/offscreen_gl.hpp"

class OffscreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static std::unique_ptr<eng::OffscreenGl> gl_;
    static std::string why_;
    static int xvfb_;  // pid of the Xvfb started here, or 0
};
