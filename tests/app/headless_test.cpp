// The headless runner's exit: a run whose requested output could not be written fails, with a
// message even under --quiet.
#include <gtest/gtest.h>

#include "app/options.hpp"
#include "app/platform.hpp"

namespace {

TEST(Headless, ARunWhoseOutputCannotBeWrittenFailsWithAMessage) {
    struct Case {
        const char *option, *path, *message;
    };
    const Case cases[] = {
        {"--report", "/dev/full", "throng: the report file /dev/full could not be written completely\n"},
        {"--audio-out", "/no/such/folder/run.wav",
         "throng: cannot write the sound file /no/such/folder/run.wav\n"},
        {"--audio-out", "/dev/full", "throng: the sound file /dev/full could not be written completely\n"},
    };
    for (const Case& c : cases) {
        app::AppOptions options;
        ASSERT_FALSE(
            app::ParseOptions({"--headless", "--quiet", "--frames", "30", c.option, c.path}, options));
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int exit = app::RunFrontEnd(options);
        testing::internal::GetCapturedStdout();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(exit, 0) << c.option << " " << c.path;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
}

}  // namespace
