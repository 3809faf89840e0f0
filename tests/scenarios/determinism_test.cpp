// A run is a function of its seed and its store: the same seed from the same fresh store writes the
// same report, byte for byte, and another seed plays another game.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/log.hpp"
#include "tests/scenarios/scenario.hpp"

namespace scenario {
namespace {

// About two and a half minutes of game time: a whole match with its finish, what follows a win,
// and the start of the next game.
constexpr int kFrames = 60 * 150;

std::string ReportOfRun(uint64_t seed, int frames) {
    TempDir dir;
    app::AppOptions options = GameOptions(seed, 0, dir / "store.db", dir / "report.jsonl", true);
    options.frames = frames;
    {
        app::Session session(options, app::HeadlessPlatform(options));
        EXPECT_EQ(session.error(), "");
        EXPECT_TRUE(Play(session, frames));
    }
    return ReadBytes(dir / "report.jsonl");
}

// The first line where two reports part, for a readable failure instead of two whole reports.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream sa(a), sb(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        bool moreA = static_cast<bool>(std::getline(sa, la)), moreB = static_cast<bool>(std::getline(sb, lb));
        if (!moreA && !moreB) return "none";
        if (la != lb || moreA != moreB)
            return "line " + std::to_string(n) + ":\n  " + (moreA ? la : "<end>") + "\n  " +
                   (moreB ? lb : "<end>");
    }
}

TEST(Determinism, SameSeedFromAFreshStoreWritesTheSameReport) {
    eng::Log::Silence quiet;
    const std::string first = ReportOfRun(11, kFrames);
    const std::string second = ReportOfRun(11, kFrames);

    // The runs played a match to its end: an idle start panel would be the same every time too.
    EXPECT_NE(first.find("\"event\":\"match_end\""), std::string::npos)
        << "no match ended within " << kFrames << " frames";

    EXPECT_TRUE(first == second) << "the reports part at " << FirstDifference(first, second);

    // Another seed names and moves the AI crowds otherwise from the first seconds on, so its
    // report is no start of the first one.
    const std::string other = ReportOfRun(12, 60 * 10);
    ASSERT_FALSE(other.empty());
    EXPECT_NE(first.compare(0, other.size(), other), 0) << "seed 12 played the game of seed 11";
}

}  // namespace
}  // namespace scenario
