// The two upgrades: prices and levels from a fresh install and after reloads, the locked look, the
// crowd's speed and start units, and the start-units cool-down.
#include <gtest/gtest.h>

#include <climits>
#include <variant>

#include "tests/game/match/ui_functions_fixture.hpp"

namespace match_test {
namespace {

using game::UIFunctions;

// The Locked and Open helpers need face and plate to agree, so a button with mixed sprites counts
// as neither. That is why the tests assert the look they expect instead of negating the other one.
class UpgradeTest : public MatchTest {
protected:
    // The balance is stored before Load because the controller and the coin balance read the store
    // as they start. The single frame lets that start finish before a test presses anything.
    void LoadWithCoins(int coins, Options o = {}) {
        store.SetInt("Coins", coins);
        Load(o);
        Frames(1);
    }
    bool SpeedLocked() const {
        return m.speed.face->sprite == "speed-locked" && m.speed.plate->sprite == "plate-locked";
    }
    bool SpeedOpen() const {
        return m.speed.face->sprite == "speed-open" && m.speed.plate->sprite == "plate-open";
    }
    bool UnitsLocked() const {
        return m.units.face->sprite == "units-locked" && m.units.plate->sprite == "plate-locked";
    }
    bool UnitsOpen() const {
        return m.units.face->sprite == "units-open" && m.units.plate->sprite == "plate-open";
    }
};

TEST_F(UpgradeTest, AFreshInstallSellsTheFirstSpeedLevelForTheGiftAndStoresTheNext) {
    Load({.realPlayer = true});
    Frames(1);
    EXPECT_EQ(coins().GetCoins(), 25) << "the first-play gift";
    EXPECT_EQ(m.speed.price->text, "$25");
    EXPECT_EQ(m.speed.level->text, "Level 1");
    EXPECT_EQ(m.units.price->text, "$25");
    EXPECT_EQ(m.units.level->text, "Level 1");
    EXPECT_TRUE(SpeedOpen());
    EXPECT_TRUE(UnitsOpen());
    // The defaults are written back on the first load. The stored price is that of the next
    // purchase, while the stored count is the level already held.
    EXPECT_EQ(store.GetInt("Speed"), 25);
    EXPECT_EQ(store.GetInt("SpeedCount"), 1);
    EXPECT_EQ(store.GetInt("AddUnit"), 25);
    EXPECT_EQ(store.GetInt("UnitCount"), 1);
    // Level 1 runs at 9 and a level adds 0.5, so level 2 gives 9.5 and level 3 gives 10.
    EXPECT_FLOAT_EQ(player.crowd->GetSpeed(), 9);

    ui().SpeedButton();
    EXPECT_EQ(coins().GetCoins(), 0);
    EXPECT_EQ(m.speed.price->text, "60") << "a purchase shows the price alone";
    EXPECT_EQ(m.speed.level->text, "Level 2");
    // Both buttons lock although one was pressed: the balance is 0, below the 60 for speed and the
    // 25 for units.
    EXPECT_TRUE(SpeedLocked());
    EXPECT_TRUE(UnitsLocked());
    EXPECT_FLOAT_EQ(player.crowd->GetSpeed(), 9.5f) << "the new speed applies at once";
    // Comparing with an optional makes a key that was not stored fail, where a plain int read
    // could hide it behind a default.
    EXPECT_EQ(store.DurableInt("Speed"), std::optional<int>(60));
    EXPECT_EQ(store.DurableInt("SpeedCount"), std::optional<int>(2));
    const auto bought = Events(UIFunctions::kUpgradeEvent);
    ASSERT_EQ(bought.size(), 1u);
    // The event carries the upgrade's name, the level reached and the price paid, which is 25 and
    // not the next price of 60.
    EXPECT_EQ(std::get<std::string>(bought[0][0].second), "speed");
    EXPECT_EQ(std::get<int>(bought[0][1].second), 2);
    EXPECT_EQ(std::get<int>(bought[0][2].second), 25);

    ui().SpeedButton();  // no coins: nothing happens
    EXPECT_EQ(m.speed.level->text, "Level 2");

    Load({.realPlayer = true});
    Frames(1);
    EXPECT_EQ(m.speed.price->text, "$60");
    EXPECT_EQ(m.speed.level->text, "Level 2");
    EXPECT_FLOAT_EQ(player.crowd->GetSpeed(), 9.5f);
}

TEST_F(UpgradeTest, AControllerThatStartsBeforeThePlayersCrowdStillSetsItsSpeed) {
    store.SetInt("SpeedCount", 3);
    // With the controller started first, the crowd has not started when the level is read, yet
    // level 3 must still reach it: 9 + 2 * 0.5 = 10.
    Load({.player = 4, .realPlayer = true, .uiFirst = true});
    Frames(1);
    EXPECT_FLOAT_EQ(player.crowd->GetSpeed(), 10);
    EXPECT_EQ(m.RowLabel(0)->text, "You 4") << "the board saw the crowd's units";
}

TEST_F(UpgradeTest, PricesClimbByTheirStepsAndLevelsByOne) {
    // Four speed levels cost 310 and four unit levels 340, so 10000 coins rule out a refusal for
    // lack of money.
    LoadWithCoins(10000);
    const int speedPrices[] = {25, 60, 95, 130};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ui().speedCost(), speedPrices[i]);
        EXPECT_EQ(ui().speedCount(), i + 1);
        ui().SpeedButton();
    }
    const int unitPrices[] = {25, 65, 105, 145};
    int spent = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ui().addUnitCost(), unitPrices[i]);
        EXPECT_EQ(m.units.level->text, "Level " + std::to_string(i + 1));
        // The charge is measured from the balance, so an ignored press would add 0 and leave the
        // total short of 340.
        const int before = coins().GetCoins();
        ui().AddNewUnit();
        spent += before - coins().GetCoins();
        // The wait outlasts the 1.4 s cool-down; without it the next press would be ignored. The
        // speed loop above needs no wait.
        RunFor(1.5f);
    }
    EXPECT_EQ(spent, 25 + 65 + 105 + 145);
    EXPECT_EQ(m.units.price->text, "185");
    EXPECT_EQ(store.DurableInt("AddUnit"), std::optional<int>(185));
    EXPECT_EQ(store.DurableInt("UnitCount"), std::optional<int>(5));

    // The reload keeps the store. Speed's fourth price of 130 plus its step of 35 gives 165, and
    // units go from 145 to 185 by their step of 40.
    Load();
    Frames(1);
    EXPECT_EQ(m.units.price->text, "$185");
    EXPECT_EQ(m.units.level->text, "Level 5");
    EXPECT_EQ(m.speed.price->text, "$165");
    EXPECT_EQ(m.speed.level->text, "Level 5");
}

TEST_F(UpgradeTest, ABalanceEqualToThePriceIsEnoughAndOneCoinLessIsNot) {
    LoadWithCoins(24);
    EXPECT_TRUE(SpeedLocked());
    // Counted after the load, so writes made while starting up don't blur the check on the two
    // refused presses.
    const int flushes = store.flushes;
    ui().SpeedButton();
    ui().AddNewUnit();
    EXPECT_EQ(coins().GetCoins(), 24);
    EXPECT_EQ(ui().speedCount(), 1);
    EXPECT_EQ(ui().startUnitCount(), 1);
    EXPECT_EQ(store.flushes, flushes) << "a refused press writes nothing";

    coins().UpdateCoin(1);
    // The look is refreshed by hand after the coin arrives, as the sprites are asserted straight
    // away with no frame in between.
    ui().CheckAddAndIncomeButtonCosts();
    EXPECT_TRUE(SpeedOpen());
    ui().AddNewUnit();
    EXPECT_EQ(coins().GetCoins(), 0);
    EXPECT_EQ(ui().startUnitCount(), 2);
}

TEST_F(UpgradeTest, EachPurchaseIsOneFlushThatHoldsThePaymentAndTheUpgrade) {
    struct Case {
        // The member pointer lets one body test both buttons; price and level are the store keys
        // that button writes.
        void (UIFunctions::*buy)();
        const char *price, *level;
    };
    for (const Case& c : {Case{&UIFunctions::SpeedButton, "Speed", "SpeedCount"},
                          Case{&UIFunctions::AddNewUnit, "AddUnit", "UnitCount"}}) {
        LoadWithCoins(100);
        const int flushes = store.flushes;
        (ui().*c.buy)();
        EXPECT_EQ(store.flushes, flushes + 1) << c.level << ": a kill between two flushes splits it";
        EXPECT_EQ(store.DurableInt("Coins"), std::optional<int>(75)) << c.level;
        // Converting the key to std::string compares its text, since == on two char pointers would
        // compare addresses. The next price is 25 + 35 for speed and 25 + 40 for units.
        EXPECT_EQ(store.DurableInt(c.price), std::optional<int>(c.price == std::string("Speed") ? 60 : 65));
        EXPECT_EQ(store.DurableInt(c.level), std::optional<int>(2)) << c.level;
        // Loading rewrites just the coins, so the first upgrade's price and level are cleared here
        // before the second case.
        store.DeleteAll();
    }
}

TEST_F(UpgradeTest, StartUnitsCoolDownForOnePointFourSecondsAfterEachPurchase) {
    LoadWithCoins(1000);
    ui().AddNewUnit();
    EXPECT_FALSE(ui().canAddUnit());
    RunFor(1.3f);
    ui().AddNewUnit();
    EXPECT_EQ(ui().startUnitCount(), 2) << "the second press within 1.4 s is ignored";
    EXPECT_EQ(coins().GetCoins(), 975);
    // 1.3 + 0.14 = 1.44 s after the purchase. The ignored press must not restart the wait, or the
    // button would stay closed until about 2.7 s.
    RunFor(0.14f);
    EXPECT_TRUE(ui().canAddUnit());
    ui().AddNewUnit();
    EXPECT_EQ(ui().startUnitCount(), 3);
}

TEST_F(UpgradeTest, HidingTheControllerMidCoolDownLeavesTheButtonReady) {
    LoadWithCoins(1000);
    ui().AddNewUnit();
    m.ui->gameObject()->SetActive(false);  // the skin menu opens over the start panel
    // A single frame is far less than 1.4 s, so the button can't be ready just because the time
    // ran out.
    Frames(1);
    m.ui->gameObject()->SetActive(true);
    EXPECT_TRUE(ui().canAddUnit()) << "the ended cool-down must not lock the button for good";
}

TEST_F(UpgradeTest, TheStartUnitsLevelGivesThePlayersCrowdItsExtraUnits) {
    store.SetInt("UnitCount", 3);
    store.SetInt("Coins", 100);
    Load({.player = 4, .realPlayer = true});
    Frames(1);
    EXPECT_EQ(m.units.level->text, "Level 3");
    EXPECT_EQ(player.crowd->UnitCount(), 6) << "two more than its four authored units";

    // No unit price was stored, so the default of 25 applies and the 100 coins cover it. The crowd
    // goes from 6 to 7 without a reload.
    ui().AddNewUnit();  // one unit multiplies at once
    RunFor(1.5f);
    EXPECT_EQ(player.crowd->UnitCount(), 7);
    EXPECT_EQ(store.GetInt("UnitCount"), 4);
}

// A damaged level of millions would fill the memory before the first frame.
TEST_F(UpgradeTest, AStartUnitsLevelBeyondWhatACrowdHoldsStartsAFullCrowdAndIsNotSoldFurther) {
    store.SetInt("UnitCount", 2000);
    store.SetInt("Coins", 1000000);
    eng::Log::Silence quiet;
    eng::Log::Capture log;
    Load({.player = 4, .realPlayer = true});
    Frames(1);
    // A level gives one unit fewer than its number, as level 3 gave two, and the four authored
    // units come on top.
    EXPECT_EQ(player.crowd->UnitCount(), game::PlayerModifier::kMaxUnits - 1 + 4);
    EXPECT_EQ(m.units.level->text, "Level 700");
    EXPECT_EQ(log.Count("Saved \"UnitCount\" is 2000, outside 1 to 700; read as 700"), 1);
    EXPECT_EQ(log.entries().size(), 1u);

    ui().AddNewUnit();
    // The capped level has replaced the 2000 in the store, and the press neither raises it nor
    // takes coins.
    EXPECT_EQ(store.GetInt("UnitCount"), 700);
    EXPECT_EQ(store.GetInt("Coins"), 1000000);
}

TEST_F(UpgradeTest, StoredPricesAndLevelsOfZeroOrLessAreReplacedByTheDefaults) {
    store.SetInt("Speed", -5);
    store.SetInt("SpeedCount", 0);
    store.SetInt("AddUnit", 0);
    store.SetInt("UnitCount", -1);
    // The bad values must be in the store before this load, which is where they are checked and
    // overwritten.
    LoadWithCoins(0);
    EXPECT_EQ(store.GetInt("Speed"), 25);
    EXPECT_EQ(store.GetInt("SpeedCount"), 1);
    EXPECT_EQ(store.GetInt("AddUnit"), 25);
    EXPECT_EQ(store.GetInt("UnitCount"), 1);
    EXPECT_EQ(m.speed.price->text, "$25");
    EXPECT_EQ(m.units.level->text, "Level 1");
}

TEST_F(UpgradeTest, AHugeStoredSpeedLevelStopsAtTheCrowdsSpeedLimit) {
    store.SetInt("SpeedCount", INT_MAX);
    store.SetInt("Speed", INT_MAX - 10);
    Load({.realPlayer = true});
    Frames(1);
    // The limit of 15 is reached at level 13, as 9 + 12 * 0.5 = 15. Unlike the units level, the
    // level itself is not cut down, so the label shows it in full.
    EXPECT_FLOAT_EQ(player.crowd->GetSpeed(), 15);
    EXPECT_EQ(m.speed.level->text, "Level " + std::to_string(INT_MAX));
    // This pays for a price of INT_MAX - 10. The step of 35 would then pass the int range, so the
    // sum has to saturate; a refused purchase would leave the old price and fail.
    coins().UpdateCoin(INT_MAX);
    ui().SpeedButton();
    EXPECT_EQ(ui().speedCost(), INT_MAX) << "the price stops at the int range";
}

TEST_F(UpgradeTest, TheLookCheckShowsThePriceLabels) {
    LoadWithCoins(30);
    // The labels are switched off by hand, so the check passes only if the call turns them back
    // on.
    m.speed.price->SetEnabled(false);
    m.units.price->SetEnabled(false);
    ui().CheckAddAndIncomeButtonCosts();
    EXPECT_TRUE(m.speed.price->enabled());
    EXPECT_TRUE(m.units.price->enabled());
}

}  // namespace
}  // namespace match_test
