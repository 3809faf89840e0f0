// The game's diagnostic lines stay off the player's terminal unless --verbose asks for them.
#include "app/log_route.hpp"

#include <gtest/gtest.h>

#include "app/platform.hpp"
#include "engine/core/log.hpp"

namespace {

// The game scene opens after the loading screen's three seconds and logs "scene bashlady".
TEST(LogRoute, InfoLinesReachStderrOnlyWithVerboseWarningsAlways) {
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "default");
        std::vector<std::string> args{"--headless", "--seconds", "5"};
        if (verbose) args.push_back("--verbose");
        app::AppOptions options;
        ASSERT_FALSE(app::ParseOptions(args, options));
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(app::RunFrontEnd(options), 0);
        eng::Log::Warning("store locked");
        testing::internal::GetCapturedStdout();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors.find("scene bashlady") != std::string::npos, verbose) << errors;
        EXPECT_NE(errors.find("warning: store locked\n"), std::string::npos) << errors;
    }
    eng::Log::SetEchoInfo(true);
}

}  // namespace
