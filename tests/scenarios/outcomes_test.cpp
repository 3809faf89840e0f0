// Whole games end both ways: the finish table pays by place, a win raises the level and a loss keeps
// it, and the next game starts at the level and with the coins the last one left.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "game/services/saved_keys.hpp"
#include "tests/scenarios/scenario.hpp"

namespace scenario {
namespace {

struct OutcomeCase {
    const char* player;
    uint64_t seed;
    bool reckless;  // the reckless driver instead of the seek bot
    bool win;
};

// The crowds' count when the match began: the names in its first size report.
int CrowdsAtStart(const std::vector<Json>& report, double matchStart) {
    for (const Json& e : Events(report, "crowds"))
        if (e["t"].get<double>() >= matchStart) return static_cast<int>(e["sizes"].size());
    return 0;
}

// Rival crowds the observer saw go in [from, to).
int RivalsEliminated(const std::vector<Json>& report, double from, double to) {
    int n = 0;
    for (const Json& e : Events(report, "crowd_eliminated")) {
        const double t = e["t"].get<double>();
        n += t >= from && t < to && e["crowd"] != std::string(game::keys::kMainNameDefault);
    }
    return n;
}

TEST(Outcomes, AMatchPaysByPlaceAndTheLevelFollowsTheResultIntoTheNextGame) {
    const OutcomeCase cases[] = {
        {"the seek bot", 41, false, true},
        {"a player who runs into the biggest rival", 41, true, false},
    };
    eng::Log::Silence quiet;
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.player);
        TempDir dir;
        app::AppOptions options = GameOptions(c.seed, 2, dir / "store.db", dir / "report.jsonl", false);
        if (c.reckless) options.bot = "none";
        app::Session session(options, app::HeadlessPlatform(options));
        ASSERT_EQ(session.error(), "");

        // Played up to the start of the second game, whatever lies between (city, reward, loading).
        RecklessDriver driver;
        MatchWatch watch;
        int coinsAtNextStart = -1;
        Play(session, 2 * kFramesPerGame, [&] {
            watch.Started();
            if (watch.starts() == 2) {
                coinsAtNextStart = game::CoinManager::instance->GetCoins();
                return false;
            }
            if (c.reckless) driver.Drive(session.scene());
            return true;
        });
        ASSERT_EQ(watch.starts(), 2) << "the first game never ended";

        const std::vector<Json> report = ReadReport(dir / "report.jsonl");
        const std::vector<Json> starts = Events(report, "match_start"), ends = Events(report, "match_end");
        const std::vector<Json> games = Events(report, "game_end");
        ASSERT_EQ(starts.size(), 2u);
        ASSERT_EQ(ends.size(), 1u);
        ASSERT_EQ(games.size(), 1u);
        const Json& end = ends[0];
        const bool win = end["win"].get<bool>();
        const int place = end["place"].get<int>(), paid = end["coins"].get<int>(),
                  level = end["level"].get<int>();
        EXPECT_EQ(win, c.win);

        // The table pays by place, and a win is first place.
        const int crowds = CrowdsAtStart(report, starts[0]["t"].get<double>());
        ASSERT_EQ(crowds, 6);
        ASSERT_GE(place, 1);
        ASSERT_LE(place, crowds);
        EXPECT_EQ(paid, kCoinsByPlace[place - 1]);
        EXPECT_EQ(win, place == 1);
        // The player's place counts the rivals still standing when its own match ended, whether or not
        // the live board had a row for each of them.
        const double matchStart = starts[0]["t"].get<double>();
        double over = end["t"].get<double>();
        for (const Json& e : Events(report, "crowd_eliminated"))
            if (e["crowd"] == std::string(game::keys::kMainNameDefault) &&
                e["t"].get<double>() >= matchStart && e["t"].get<double>() < over)
                over = e["t"].get<double>();
        EXPECT_EQ(place, crowds - RivalsEliminated(report, matchStart, over));

        // The start button's tap is in the report, and while the player's crowd stands every size
        // report says where it is; it moves over the match.
        const std::vector<Json> plays = Events(report, "play");
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_GE(plays[0]["t"].get<double>(), matchStart);
        std::vector<Json> spots;
        for (const Json& e : Events(report, "crowds")) {
            const bool playerThere = e["sizes"].contains(game::keys::kMainNameDefault);
            EXPECT_EQ(e.contains("player_xz"), playerThere) << e;
            if (playerThere) spots.push_back(e["player_xz"]);
        }
        ASSERT_GT(spots.size(), 2u);
        EXPECT_EQ(spots.front().size(), 2u);
        EXPECT_NE(spots.front(), spots.back());

        // The level goes up by a win only, and the next game starts there.
        EXPECT_EQ(level, starts[0]["level"].get<int>() + (win ? 1 : 0));
        EXPECT_EQ(starts[1]["level"].get<int>(), level);
        // The game's summary line agrees with the match.
        EXPECT_EQ(games[0]["win"], end["win"]);
        EXPECT_EQ(games[0]["place"], end["place"]);
        EXPECT_EQ(games[0]["coins"], end["coins"]);
        EXPECT_EQ(games[0]["level"], end["level"]);
        // Nothing was bought: the next game has the first-play gift and the payout.
        EXPECT_EQ(coinsAtNextStart, game::keys::kFirstPlayGift + paid);
    }
}

}  // namespace
}  // namespace scenario
