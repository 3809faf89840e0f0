// Progress carries over launches: a session on the store file another session played on starts
// where the first one left off.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/arena/difficulty.hpp"
#include "engine/core/log.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/match/ui_functions.hpp"
#include "game/services/saved_keys.hpp"
#include "tests/scenarios/scenario.hpp"

namespace scenario {
namespace {

constexpr int kAuthoredStartUnits = 8;  // the player's crowd before the start-units upgrade
constexpr float kBaseSpeed = 9, kSpeedStep = 0.5f, kTopSpeed = 15;  // the speed upgrade's rule

TEST(Progress, ANewSessionStartsAtTheStoredLevelWithTheStoredCoinsAndUpgrades) {
    eng::Log::Silence quiet;
    TempDir dir;
    const auto store = dir / "store.db";

    // First launch: two whole games, buying what the bot can afford.
    {
        const app::AppOptions options = GameOptions(21, 2, store, dir / "first.jsonl", true);
        app::Session first(options, app::HeadlessPlatform(options));
        ASSERT_EQ(first.error(), "");
        ASSERT_TRUE(Play(first, 2 * kFramesPerGame)) << "the games did not end";
    }
    const std::vector<Json> firstReport = ReadReport(dir / "first.jsonl");
    const std::vector<Json> ends = Events(firstReport, "match_end");
    ASSERT_EQ(ends.size(), 2u);
    const Progress kept = StoredProgress(store);
    EXPECT_EQ(kept.level, ends.back()["level"].get<int>());
    // Every coin is accounted for: the first-play gift and the payouts, less the purchases.
    int balance = game::keys::kFirstPlayGift;
    for (const Json& e : ends) balance += e["coins"].get<int>();
    std::set<std::string> bought;
    for (const Json& e : Events(firstReport, "upgrade")) {
        balance -= e["price"].get<int>();
        bought.insert(e["kind"].get<std::string>());
    }
    EXPECT_EQ(kept.coins, balance);
    ASSERT_EQ(bought, (std::set<std::string>{"speed", "units"})) << "both upgrades must carry over";

    // Second launch on the same file, looked at the moment its first match has begun.
    const app::AppOptions options = GameOptions(22, 1, store, dir / "second.jsonl", false);
    app::Session second(options, app::HeadlessPlatform(options));
    ASSERT_EQ(second.error(), "");
    MatchWatch watch;
    Play(second, kFramesPerGame, [&] { return !watch.Started(); });
    ASSERT_EQ(watch.starts(), 1) << "the second launch never began a match";

    EXPECT_EQ(ReadProgress(eng::Prefs::Current()), kept) << "the start changed the kept progress";
    game::CoinManager* coins = game::CoinManager::instance.get();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->GetCoins(), kept.coins);

    auto* ui = second.scene().FindObjectOfType<game::UIFunctions>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->speedCount(), kept.speedLevel);
    EXPECT_EQ(ui->speedCost(), kept.speedPrice);
    EXPECT_EQ(ui->startUnitCount(), kept.unitLevel);
    EXPECT_EQ(ui->addUnitCost(), kept.unitPrice);
    // The upgrades act on the crowd, not only on the labels.
    game::CrowdControl* player = nullptr;
    for (auto* c : second.scene().FindObjectsOfType<game::CrowdControl>())
        if (c->gameObject()->CompareTag("MainCrowd")) player = c;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->UnitCount(), kAuthoredStartUnits + kept.unitLevel - 1);
    EXPECT_FLOAT_EQ(player->GetSpeed(), std::min(kBaseSpeed + kSpeedStep * (kept.speedLevel - 1), kTopSpeed));

    // The report, written line by line, starts the match at the kept level.
    const std::vector<Json> starts = Events(ReadReport(dir / "second.jsonl"), "match_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["level"].get<int>(), kept.level);
}

// --level plays a new installation at that level: the rivals are the level's, and a store that
// already holds progress is refused and left as it was.
TEST(Progress, TheLevelOptionStartsAFreshStoreAtThatLevelAndRefusesAPlayedOne) {
    eng::Log::Silence quiet;
    TempDir dir;
    const auto store = dir / "store.db";
    constexpr int kLevel = 7;
    {
        app::AppOptions options = GameOptions(23, 1, store, dir / "first.jsonl", false);
        options.level = kLevel;
        app::Session first(options, app::HeadlessPlatform(options));
        ASSERT_EQ(first.error(), "");
        MatchWatch watch;
        Play(first, kFramesPerGame, [&] { return !watch.Started(); });
        ASSERT_EQ(watch.starts(), 1);
        int rivals = 0;
        for (auto* c : first.scene().FindObjectsOfType<game::CrowdControl>())
            if (!c->gameObject()->CompareTag("MainCrowd")) rivals += c->UnitCount();
        int authored = 0;
        for (int units : content::DifficultyAt(kLevel).aiUnits) authored += units;
        EXPECT_EQ(rivals, authored);
        const std::vector<Json> starts = Events(ReadReport(dir / "first.jsonl"), "match_start");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0]["level"].get<int>(), kLevel);
    }
    app::AppOptions again = GameOptions(24, 1, store, dir / "second.jsonl", false);
    again.level = 2;
    {
        app::Session second(again, app::HeadlessPlatform(again));
        EXPECT_NE(second.error(), "");
    }
    EXPECT_EQ(StoredProgress(store).level, kLevel);
}

}  // namespace
}  // namespace scenario
