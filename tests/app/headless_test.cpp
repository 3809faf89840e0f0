// The headless runner: a run whose requested output could not be written fails, with a message even
// under --quiet; every game ends; a long run keeps nothing it has reported.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/options.hpp"
#include "app/platform.hpp"
#include "app/scenes.hpp"
#include "app/session.hpp"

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

// Nobody taps start, so the game never ends by itself: the runner ends it at the limit.
TEST(Headless, AGameThatNeverEndsIsEndedAtTheGameTimeLimit) {
    app::AppOptions options;
    ASSERT_FALSE(app::ParseOptions({"--headless", "--quiet", "--games", "1", "--game-limit", "5"}, options));
    app::Session session(options, app::HeadlessPlatform(options));
    ASSERT_EQ(session.error(), "");
    testing::internal::CaptureStdout();
    for (int frame = 0; frame < 60 * 10 && !session.Finished(); ++frame) session.Frame(1.0f / 60);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(session.Finished()) << "the run would have waited for ever";
    EXPECT_EQ(session.gamesEnded(), 1);
    EXPECT_NE(out.find("game 1: no end within 5 s of game time; the runner ended it"), std::string::npos)
        << out;
}

// A run of hundreds of games must not keep every sound and pulse it ever asked for: each frame
// reports what came and forgets it.
TEST(Headless, SoundsAreReportedOnceAndNotKept) {
    const auto report = std::filesystem::temp_directory_path() / ("sounds-" + std::to_string(getpid()));
    {
        app::AppOptions options;
        ASSERT_FALSE(app::ParseOptions(
            {"--headless", "--quiet", "--bot", "seek", "--seconds", "15", "--report", report.string()},
            options));
        app::Session session(options, app::HeadlessPlatform(options));
        ASSERT_EQ(session.error(), "");
        size_t kept = 0;
        testing::internal::CaptureStdout();
        while (!session.Finished()) {
            session.Frame(1.0f / 60);
            kept = std::max({kept, session.audio().requests().size(), session.haptics().pulses().size()});
        }
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(kept, 0u);
    }
    std::ifstream in(report);
    int sounds = 0;
    for (std::string line; std::getline(in, line);)
        sounds += line.find("\"event\":\"sound\"") != std::string::npos;
    std::filesystem::remove(report);
    EXPECT_GT(sounds, 10);
}

// Before the arena and after it (the loading screen, the city) no crowd is on watch: the progress
// line then leaves the crowds out rather than printing an empty field.
TEST(Headless, TheProgressLineNamesTheCrowdsOnlyWhileThereAreSome) {
    app::AppOptions options;
    ASSERT_FALSE(app::ParseOptions({"--headless", "--quiet", "--bot", "seek", "--seconds", "6"}, options));
    app::Session session(options, app::HeadlessPlatform(options));
    ASSERT_EQ(session.error(), "");
    testing::internal::CaptureStdout();
    session.Frame(1.0f / 60);
    const std::string loading = app::SummaryLine(session);
    while (!session.Finished()) session.Frame(1.0f / 60);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(loading, "eliminated 0; games 0");
    const std::string line = app::SummaryLine(session);
    EXPECT_EQ(line.rfind("crowds: ", 0), 0u) << line;
    EXPECT_NE(line.find(" You="), std::string::npos) << line;
}

}  // namespace
