/*
 * Checks when the shop hint appears and how it moves. A test puts coins and ownership flags in the
 * memory store, Build makes a coin balance and a hint below a shop entry, and fixed frames then
 * run both. The hint weighs the balance against the price list when it is shown, and either hides
 * itself or starts its wiggle. Flags have to be stored before the frame in which the hint makes
 * that check.
 */
#include "game/match/warning_image.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/io/memory_store.hpp"
#include "engine/io/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/services/coin_manager.hpp"
#include "game/services/saved_keys.hpp"

namespace game {
namespace {

// 1/64 has an exact binary form, so summing frames brings no rounding drift; 1.5 s is exactly 96
// frames.
constexpr float kDt = 1.0f / 64;

// The shop entry with its hint, and the coin balance with a stored number of coins.
class WarningImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetFlag(keys::kFirstPlay, false);  // no first-play gift: the balance is what is stored
    }

    // A false flag marks a skin as owned, and a missing one counts as not owned. Skins are
    // numbered from 1, so skin 1 costs prices[0].
    void Own(int skin) { SetFlag("SkinButton" + std::to_string(skin), false); }

    // Builds the scene; the balance object starts inactive when asked, the hint as authored.
    void Build(int coins, std::vector<int> prices, bool balanceLater = false, eng::Vec3 restEuler = {}) {
        WriteInt(keys::kCoins, coins, false);
        balanceObject = scene.CreateObject("CoinManager");
        balanceObject->AddComponent<CoinManager>();
        if (balanceLater) balanceObject->SetActive(false);
        eng::GameObject* entry = scene.CreateObject("SkinShopEntry");
        eng::GameObject* hintObject = scene.CreateObject("Warning", entry->transform());
        // The tilt is set before the hint is added, so the hint finds it as the rest to swing
        // around.
        hintObject->transform()->SetLocalEulerAngles(restEuler);
        hint = hintObject->AddComponent<WarningImage>();
        hint->_buttonName = "SkinButton";
        hint->_allSkinMoney = std::move(prices);
    }
    // Stops at the first frame at or past t; 0.55 s takes 36 frames and ends at 0.5625. The small
    // margin prevents an extra frame when the sum lands a hair short.
    void RunUntil(double t) {
        while (eng::Time::time + 1e-9 < t) scene.Frame(kDt);
    }
    // Reads the hint's own switch, so hiding the parent entry does not count as the hint hiding
    // itself.
    bool Shown() const { return hint->gameObject()->activeSelf(); }
    float TiltZ() const {
        // Euler angles can come back as 0 to 360, so a swing to -15 may read 345 and is folded
        // back to -15.
        float z = hint->transform()->localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }

    eng::Log::Silence quiet;
    eng::MemoryStore store;
    // Members are destroyed in reverse order: the scene goes first, while the services and the
    // store it may use still exist.
    eng::ServicesScope services{{.store = &store}};
    eng::Scene scene;
    eng::GameObject* balanceObject = nullptr;
    WarningImage* hint = nullptr;
};

TEST_F(WarningImageTest, TheHintShowsWhileTheBalanceCoversASkinNotOwned) {
    struct Case {
        const char* name;
        int coins;
        std::vector<int> prices;
        std::vector<int> owned;
        bool shown;
    };
    const Case cases[] = {
        {"skin 1 owned, skin 2 too dear", 100, {50, 200}, {1}, false},
        {"skin 1 affordable and not owned", 100, {50, 200}, {}, true},
        {"skin 1 owned, skin 2 affordable", 200, {50, 200}, {1}, true},
        {"the balance equals the price", 50, {50, 200}, {}, true},
        {"one coin short of every skin", 49, {50, 200}, {}, false},
        {"every skin owned", 1000, {50, 200}, {1, 2}, false},
        {"a later skin affordable, an earlier one too dear", 100, {300, 80}, {}, true},
        {"no prices listed", 1000, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        SetFlag(keys::kFirstPlay, false);
        for (int skin : c.owned) Own(skin);
        // The bare rule is tested first, then the same answer is expected from a running hint, so
        // a failure shows which of the two is wrong.
        EXPECT_EQ(WarningImage::HintDue("SkinButton", c.prices, c.coins), c.shown);

        Build(c.coins, c.prices);
        scene.Frame(kDt);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(hint->animating(), c.shown);
        // The old balance and hint must be gone before the next case builds its own with other
        // coins.
        scene.Destroy(balanceObject);
        scene.Destroy(hint->transform()->parent()->gameObject());
        scene.Frame(kDt);
    }
}

// Balance 100, prices 50 and 200, skin 1 not owned: a wiggle every 1.5 s around the authored tilt.
TEST_F(WarningImageTest, AShownHintPopsAndWigglesEveryOneAndAHalfSecondsAroundItsRest) {
    // A rest of 10 separates a swing around the rest from one around zero: 10 + 25 = 35 and 10 -
    // 25 = -15.
    Build(100, {50, 200}, false, {0, 0, 10});
    std::vector<double> peaks;  // the moments the hint reached its right-hand swing
    float top = 0, lowest = 0, biggest = 0;
    bool atPeak = false;
    while (eng::Time::time + 1e-9 < 4.4) {
        scene.Frame(kDt);
        const float tilt = TiltZ();
        top = std::max(top, tilt);
        lowest = std::min(lowest, tilt);
        biggest = std::max(biggest, hint->transform()->localScale().x);
        // A swing stays above 34 for several frames; the flag records its first frame alone, so
        // one swing gives one peak.
        if (tilt > 34 && !atPeak) peaks.push_back(eng::Time::time);
        atPeak = tilt > 34;
    }
    EXPECT_NEAR(top, 35, 0.1f);
    EXPECT_NEAR(lowest, -15, 0.1f);
    EXPECT_NEAR(biggest, 1.17f, 1e-3f);
    ASSERT_EQ(peaks.size(), 3u);
    // Peaks are seen at frame ends, so their distance may be off by one frame.
    EXPECT_NEAR(peaks[1] - peaks[0], 1.5, kDt);
    EXPECT_NEAR(peaks[2] - peaks[1], 1.5, kDt);
    // Each wiggle takes 0.9 s and ends where it began.
    RunUntil(peaks[2] + 1.0);
    EXPECT_NEAR(TiltZ(), 10, 1e-3f);
    EXPECT_NEAR(hint->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(WarningImageTest, AHintHiddenMidWiggleComesBackAtItsRestAndWigglesAroundIt) {
    Build(100, {50, 200});
    RunUntil(0.55);  // swinging to the left
    ASSERT_LT(TiltZ(), -1);
    eng::GameObject* entry = hint->transform()->parent()->gameObject();
    entry->SetActive(false);  // the skin menu covers the start panel
    // No frame runs after the hiding, so tilt and scale must be put back at once.
    EXPECT_FALSE(hint->animating());
    EXPECT_NEAR(TiltZ(), 0, 1e-3f);
    EXPECT_NEAR(hint->transform()->localScale().x, 1.0f, 1e-4f);
    RunUntil(0.65);  // back before the cut wiggle would have ended
    entry->SetActive(true);
    EXPECT_TRUE(hint->animating());

    float top = 0;
    while (eng::Time::time + 1e-9 < 1.6) {
        scene.Frame(kDt);
        top = std::max(top, TiltZ());
    }
    // Had the tilt at the cut been taken as the new rest, the top would stay below 24, since that
    // tilt was under -1.
    EXPECT_NEAR(top, 25, 0.1f) << "the swing stays around the rest";
    // 1.6 s is about 0.95 s after the return: the 0.9 s wiggle is over and the next is not yet
    // due.
    EXPECT_NEAR(TiltZ(), 0, 1e-3f);
}

TEST_F(WarningImageTest, TheHintWaitsOneFrameForTheCoinBalance) {
    // 100 coins cover skin 1, so the missing balance is the one thing that can hold the hint back.
    Build(100, {50, 200}, /*balanceLater=*/true);
    scene.Frame(kDt);  // the hint starts; no balance yet
    EXPECT_FALSE(hint->animating());
    balanceObject->SetActive(true);
    scene.Frame(kDt);  // the balance starts before the hint's check resumes
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(hint->animating());
}

TEST_F(WarningImageTest, EachShowingChecksAgainAndAHiddenHintStaysHiddenUntilShown) {
    Build(40, {50, 200});
    scene.Frame(kDt);
    EXPECT_FALSE(Shown());
    CoinManager::instance->UpdateCoin(20);  // 60 coins now cover skin 1
    RunUntil(1);
    EXPECT_FALSE(Shown()) << "nothing checks while it is hidden";

    hint->gameObject()->SetActive(true);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(hint->animating());

    CoinManager::instance->UpdateCoin(-60);
    eng::GameObject* entry = hint->transform()->parent()->gameObject();
    // The entry's switch leaves the hint's own untouched, so a false Shown() afterwards means the
    // new check turned it off.
    entry->SetActive(false);
    entry->SetActive(true);
    EXPECT_FALSE(Shown()) << "shown again with nothing affordable";
    EXPECT_FALSE(hint->animating());
}

}  // namespace
}  // namespace game
