// The --stats summary: medians and 99th percentiles per frame, and the fixed last line that
// scripts read.
#include "engine/render/frame_stats.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FrameStats, SummarisesMediansAndTheSlowFramesAndEndsWithTheFixedLine) {
    eng::FrameStats stats;
    // Sim times run from 0.1 to 10.0 ms, render prep is 1 ms except for one 50 ms frame, and draw
    // calls are 20 for the first half and 22 for the second. The report's sim median of 5.100 is
    // the upper of the two middle values, 5.0 and 5.1.
    for (int i = 1; i <= 100; ++i) stats.Add(i * 0.1, i == 100 ? 50.0 : 1.0, i <= 50 ? 20 : 22);
    auto s = stats.Summarise();
    EXPECT_EQ(s.frames, 100);
    EXPECT_NEAR(s.simMedian, 5.05, 0.051);
    EXPECT_NEAR(s.simP99, 9.9, 0.051);
    EXPECT_EQ(s.prepMedian, 1.0);
    EXPECT_EQ(s.drawCallsMax, 22);
    std::string report = stats.Report();
    // Searching from size() - 2 skips the newline that ends the report, so the match is the one
    // before the last line. With no earlier newline, npos + 1 wraps to 0 and the whole report is
    // taken.
    std::string last = report.substr(report.rfind('\n', report.size() - 2) + 1);
    EXPECT_EQ(last, "draw calls per frame: 22; render prep ms median: 1.000; sim ms median: 5.100\n");
}

TEST(FrameStats, TimedDrawingGetsItsOwnFiguresAndEndsTheFixedLine) {
    eng::FrameStats stats;
    for (int i = 1; i <= 9; ++i) {
        stats.Add(1.0, 2.0, 5);
        // Draw times are 1 to 9 ms and their CPU times 3 to 27 ms, so the fifth values, 5 and 15,
        // are the medians and the largest, 9 and 27, the 99th percentiles.
        stats.AddDraw(i, 3 * i);
    }
    auto s = stats.Summarise();
    EXPECT_EQ(s.drawn, 9);
    EXPECT_EQ(s.drawMedian, 5.0);
    EXPECT_EQ(s.drawP99, 9.0);
    EXPECT_EQ(s.drawCpuMedian, 15.0);
    EXPECT_EQ(s.drawCpuP99, 27.0);
    std::string report = stats.Report();
    EXPECT_NE(report.find("draw cpu ms per frame (every thread): median 15.000, p99 27.000\n"),
              std::string::npos);
    std::string last = report.substr(report.rfind('\n', report.size() - 2) + 1);
    EXPECT_EQ(last,
              "draw calls per frame: 5; render prep ms median: 2.000; sim ms median: 1.000; draw ms median: "
              "5.000\n");
}

// With no samples there is no middle element to pick, yet both the summary and the fixed line must
// still come out.
TEST(FrameStats, AnEmptyRunReportsZeros) {
    eng::FrameStats stats;
    EXPECT_EQ(stats.Summarise().frames, 0);
    EXPECT_NE(stats.Report().find("draw calls per frame: 0;"), std::string::npos);
}

}  // namespace
