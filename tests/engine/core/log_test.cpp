/*
 * Checks the three places a log line can go: captures held in memory, stderr and a file. Each has
 * its own switch, and the tests show that muting stderr takes nothing from the other two. The
 * switches are global to the process, so each test puts back what it changes, by scope or by an
 * explicit call, or later tests would see the wrong output.
 */
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace eng;

TEST(LogCapture, RecordsLinesInOrderWithTheirLevels) {
    // Keeps the lines off stderr while the capture still records them.
    Log::Silence quiet;
    Log::Capture cap;
    Log::Info("COINS SAVED");
    Log::Warning("SAME UNIT");
    Log::Error("EAT NULL");
    Log::Info("SAME UNIT");
    ASSERT_EQ(cap.entries().size(), 4u);
    EXPECT_EQ(cap.lines(), (std::vector<std::string>{"COINS SAVED", "SAME UNIT", "EAT NULL", "SAME UNIT"}));
    EXPECT_EQ(cap.entries()[1].level, Log::Level::Warning);
    EXPECT_EQ(cap.entries()[2].level, Log::Level::Error);
    EXPECT_EQ(cap.Count("SAME UNIT"), 2);
    EXPECT_FALSE(cap.Contains("SAME"));  // whole lines, not substrings
    cap.Clear();
    EXPECT_TRUE(cap.entries().empty());
}

TEST(LogCapture, SeesOnlyLinesWrittenWhileItLivesAndNests) {
    Log::Silence quiet;
    Log::Info("before");
    Log::Capture outer;
    {
        // The inner capture takes nothing away from the outer one: "both" shows up in each, and
        // "before" in neither.
        Log::Capture inner;
        Log::Info("both");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"both"});
    }
    Log::Info("outer only");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"both", "outer only"}));
}

TEST(LogEcho, SilenceMutesStderrAndRestoresIt) {
    // The test is about restoring the echo, so it has to start switched on.
    ASSERT_TRUE(Log::echo());
    {
        Log::Silence quiet;
        EXPECT_FALSE(Log::echo());
        // GetCapturedStderr ends the capture as well as returning the text, so each CaptureStderr
        // needs its own call to it.
        testing::internal::CaptureStderr();
        Log::Info("hidden");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    EXPECT_TRUE(Log::echo());
    testing::internal::CaptureStderr();
    Log::Info("shown");
    Log::Error("bad");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "shown\nerror: bad\n");
}

TEST(LogEcho, AQuietRunStillShowsWarningsAndErrors) {
    Log::SetEchoInfo(false);
    testing::internal::CaptureStderr();
    Log::Info("progress");
    Log::Warning("store locked");
    Log::Error("report lost");
    // Switched back before the check, so a failure there can't leave info lines muted for later
    // tests.
    Log::SetEchoInfo(true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: store locked\nerror: report lost\n");
}

TEST(LogFile, GetsEveryLineWhateverTheEchoAndStopsWhenClosed) {
    const std::string path = testing::TempDir() + "log_file_test.log";
    ASSERT_TRUE(Log::OpenFile(path));
    Log::SetEchoInfo(false);
    testing::internal::CaptureStderr();
    Log::Info("COINS SAVED");
    Log::Warning("store locked");
    Log::Error("report lost");
    {
        // Silence mutes even warnings on stderr, yet this line still has to reach the file.
        Log::Silence quiet;
        Log::Info("scene tamalandy");
    }
    Log::CloseFile();
    // Belongs in neither output: the file is closed, and info echo stays off until the next line.
    Log::Info("after closing");
    Log::SetEchoInfo(true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: store locked\nerror: report lost\n");
    std::ifstream in(path);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "COINS SAVED\nwarning: store locked\nerror: report lost\nscene tamalandy\n");
    // The folder doesn't exist, so opening has to report false.
    EXPECT_FALSE(Log::OpenFile("/no/such/folder/throng.log"));
}
