// The skin shop: what the buttons show, the two-click purchase, selection of owned skins, the
// slide of the menu and the skin the crowd wears from the start of the scene.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/skins/skins_fixture.hpp"

namespace skins_test {
namespace {

using game::SkinButton;

// These tests drive the skin shop the way a player would and check the result in the scene, the
// store, the log and the telemetry events. A test first writes to the store whatever the scene
// should find at start, then builds the shop, runs frames and taps buttons. Every tap passes
// through the menu, which remembers the last button so that a second tap on it can buy. Buttons
// and balance answer within the tap, while the crowd's units change a frame later, so tests run a
// frame before looking at the units.
class ShopTest : public SkinsTest {
protected:
    /// Loads the shop, lets every component start and opens the menu (the buttons start with it).
    void Open(ShopOptions o = {}) {
        LoadShop(o);
        Frames(1);
        OpenMenu();
    }
    /// The skin each unit of the player's crowd wears, by its colour.
    bool CrowdWears(size_t skin) const {
        // An empty crowd fails here, because the loop below would check nothing and let it pass.
        if (shop.crowd.count() == 0) return false;
        for (const auto& unit : shop.crowd.crowd->allUnits) {
            if (!unit) return false;
            const auto* modifier = unit->GetComponent<game::PlayerModifier>();
            if (!(modifier->GetSkinColor() == SkinColor(skin))) return false;
        }
        // Matching units are not enough: the crowd must also hold this skin's template, so that
        // units built later look the same.
        return shop.crowd.crowd->GetUnitTemplate() == shop.templates[skin].get();
    }
};

// ---- looks -------------------------------------------------------------------------------------

TEST_F(ShopTest, FirstLaunchSelectsTheDefaultSkinAndLocksEveryOther) {
    Open();
    EXPECT_EQ(store.DurableInt("DefaultSkin"), game::kFlagSet);
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_TRUE(shop.plate(0)->activeSelf());
    EXPECT_EQ(shop.plateLabel(0)->text, "SELECTED");
    EXPECT_EQ(shop.plateImage(0)->color, kSelectedColor);
    EXPECT_FALSE(shop.buyControl(0)->activeSelf());
    EXPECT_EQ(shop.face(0)->sprite, "opened");
    EXPECT_TRUE(shop.marker(0)->activeSelf());
    // Starts at 1 because index 0 is the default skin, checked above.
    for (size_t i = 1; i < shop.buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(shop.plate(i)->activeSelf());
        EXPECT_TRUE(shop.buyControl(i)->activeSelf());
        EXPECT_EQ(shop.face(i)->sprite, "locked");
        EXPECT_FALSE(shop.marker(i)->activeSelf());
    }
    // 100 coins: skins of 50 and 80 are affordable, the one of 200 is not.
    EXPECT_EQ(shop.buyImage(1)->sprite, "can");
    EXPECT_EQ(shop.buyImage(2)->sprite, "can");
    EXPECT_EQ(shop.buyImage(3)->sprite, "cannot");
}

TEST_F(ShopTest, ANegativeSelectionIsReadAsTheDefaultSkin) {
    // Written before Open, since the shop picks up the stored selection while it starts.
    store.SetInt(game::keys::kCurrentIndex, -5);
    Open();
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_EQ(shop.plateLabel(0)->text, "SELECTED");
    EXPECT_TRUE(shop.marker(0)->activeSelf());
}

// ---- the two-click purchase --------------------------------------------------------------------

struct ClickCase {
    const char* name;
    std::vector<int> clicks;  // skin buttons in order; -1 closes and opens the menu again
    std::vector<size_t> bought;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// struct's raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class PurchaseTest : public ShopTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(PurchaseTest, ASecondClickOnTheSameButtonBuys) {
    // The three priced skins cost 90 together, less than the 100 coins, so a skin left unbought
    // here comes from the order of clicks and not from the balance.
    Open({.prices = {0, 20, 30, 40}, .coins = 100});
    for (int c : GetParam().clicks) {
        if (c < 0) {
            CloseMenu();
            OpenMenu();
        } else {
            Tap(static_cast<size_t>(c));
        }
    }
    // The expected price is summed from the skins that should be owned. For the clicks 1, 2, 2
    // that is skin 2 alone: 30 spent, 70 coins left. A skin charged twice, or charged without
    // being handed over, breaks the sum.
    int spent = 0;
    for (size_t skin = 1; skin < shop.buttons.size(); ++skin) {
        const bool bought =
            std::find(GetParam().bought.begin(), GetParam().bought.end(), skin) != GetParam().bought.end();
        EXPECT_EQ(Owned(skin), bought) << "skin " << skin;
        if (bought) spent += shop.button(skin)._skinMoney;
    }
    EXPECT_EQ(Coins(), 100 - spent);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold no spaces or punctuation. In the case of three clicks on skin 2, the second buys and the
// third finds it owned, so 30 coins go once and 70 remain.
INSTANTIATE_TEST_SUITE_P(Clicks, PurchaseTest,
                         ::testing::Values(ClickCase{"OneClickOnlyMarks", {1}, {}},
                                           ClickCase{"TwoClicksBuy", {1, 1}, {1}},
                                           ClickCase{"AThenBThenBBuysB", {1, 2, 2}, {2}},
                                           ClickCase{"AThenBThenAIsAFirstClickAgain", {1, 2, 1}, {}},
                                           ClickCase{"ClosingTheMenuInBetweenPreventsIt", {1, -1, 1}, {}},
                                           ClickCase{"AnOwnedSkinInBetweenBreaksThePair", {1, 0, 1}, {}},
                                           ClickCase{"ThreeClicksBuyOnce", {2, 2, 2}, {2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, BuyingWithTheExactPriceLeavesNothingAndSelectsTheSkin) {
    Open({.prices = {0, 50, 80}, .coins = 80});
    // The capture begins after Open, so the messages checked below come from the taps and not from
    // loading.
    eng::Log::Capture log;
    Tap(2);
    EXPECT_TRUE(log.Contains("Canceled"));
    EXPECT_EQ(Coins(), 80);
    EXPECT_TRUE(shop.marker(2)->activeSelf());
    EXPECT_FALSE(Owned(2));
    Tap(2);
    EXPECT_TRUE(log.Contains("SKIN CHANGED"));
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Owned(2));
    EXPECT_EQ(CurrentIndex(), 2);
    EXPECT_EQ(store.DurableInt("Skin2"), game::kFlagSet);
    EXPECT_EQ(store.DurableInt(game::keys::kCurrentIndex), 2);
    EXPECT_EQ(store.DurableInt(game::keys::kCoins), 0);

    // The refresh marks the new skin; every other owned skin reads SELECT.
    EXPECT_EQ(shop.plateLabel(2)->text, "SELECTED");
    EXPECT_EQ(shop.plateImage(2)->color, kSelectedColor);
    EXPECT_EQ(shop.plateLabel(0)->text, "SELECT");
    EXPECT_EQ(shop.plateImage(0)->color, kNotSelectedColor);
    EXPECT_FALSE(shop.buyControl(2)->activeSelf());
    EXPECT_EQ(shop.face(2)->sprite, "opened");
    EXPECT_TRUE(shop.marker(2)->activeSelf());
    EXPECT_FALSE(shop.marker(0)->activeSelf());
    // 0 coins left: the skin of 50 can no longer be bought.
    EXPECT_EQ(shop.buyImage(1)->sprite, "cannot");
    EXPECT_FALSE(shop.plate(1)->activeSelf());

    // The crowd wears it once a frame has passed.
    Frames(1);
    EXPECT_TRUE(CrowdWears(2));
    auto bought = Events("skin_bought");
    // An ASSERT, because the lines below index the first event and must not run on an empty list.
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(std::get<std::string>(Field(bought[0], "skin")), "Skin2");
    EXPECT_EQ(std::get<int>(Field(bought[0], "price")), 80);
    EXPECT_EQ(std::get<int>(Field(bought[0], "coins")), 0);
}

TEST_F(ShopTest, ASkinTheBalanceDoesNotCoverKeepsNoMarkerAndCannotBeBought) {
    Open({.prices = {0, 50, 200}, .coins = 100});
    eng::Log::Capture log;
    Tap(2);
    EXPECT_TRUE(log.Contains("Canceled"));
    EXPECT_FALSE(shop.marker(2)->activeSelf());  // shown and hidden again by the refresh
    // Counted after the first tap, so the comparison below covers the refused purchase alone: it
    // must not flush at all.
    const int flushes = store.flushes;
    Tap(2);
    EXPECT_TRUE(log.Contains("Not enought money"));
    EXPECT_FALSE(log.Contains("SKIN CHANGED"));
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(Owned(2));
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_EQ(store.flushes, flushes);
    EXPECT_FALSE(shop.marker(2)->activeSelf());
    EXPECT_TRUE(Events("skin_bought").empty());
}

// A store that checks at every flush that spent coins never become durable without the skin.
class PurchaseStore : public game::test::RecordingStore {
public:
    // The base flush runs first, so the values read afterwards are the ones just saved. With 100
    // coins at the start and a price of 60, a flush that finds 40 coins and no skin flag counts as
    // one violation; flag and balance written before a shared flush count none.
    void Flush() override {
        RecordingStore::Flush();
        const int coins = GetInt(game::keys::kCoins);
        if (coins < startCoins && GetInt(skinKey) != game::kFlagSet) ++spentWithoutSkin;
    }
    // The test sets this and the key before opening the shop. Left at 0, no balance of zero or
    // more is below it and the check stays idle.
    int startCoins = 0;
    std::string skinKey;
    int spentWithoutSkin = 0;
};

TEST_F(ShopTest, CoinsAreNeverSavedSpentWithoutTheSkinSavedOwned) {
    PurchaseStore checked;
    // Declared after the store it points to, so it is destroyed first and does not outlive that
    // store.
    eng::ServicesScope services({.store = &checked, .screen = {1080, 1920}});  // the store from here on
    checked.startCoins = 100;
    checked.skinKey = "Skin1";
    Open({.prices = {0, 60}, .coins = 100});
    Tap(1);
    Tap(1);
    EXPECT_EQ(checked.DurableInt("Skin1"), game::kFlagSet);
    EXPECT_EQ(checked.DurableInt(game::keys::kCoins), 40);
    EXPECT_EQ(checked.spentWithoutSkin, 0);
}

TEST_F(ShopTest, ATapOnTheBuyControlCountsAsATapOnItsSkin) {
    Open({.prices = {0, 50}, .coins = 100});
    Tap(1);
    // The first tap selects the skin button and this one selects its child control, yet both must
    // resolve to the same skin for the pair to count.
    Tap(1, /*onBuyControl=*/true);
    EXPECT_TRUE(Owned(1));
    EXPECT_EQ(Coins(), 50);
}

TEST_F(ShopTest, ASelectedObjectOutsideTheSkinButtonsIsIgnored) {
    Open({.prices = {0, 50}, .coins = 100});
    Tap(1);
    // The main UI has no button to click, so the test sets the selection and calls the menu's
    // click handler directly.
    eng::EventSystem::current()->SetSelectedGameObject(shop.mainUI.get());
    shop.bar->SkinButton();
    EXPECT_EQ(shop.bar->oldSelected(), nullptr);
    Tap(1);  // a first click again
    EXPECT_FALSE(Owned(1));
}

// ---- selecting owned skins ---------------------------------------------------------------------

TEST_F(ShopTest, AClickOnAnOwnedSkinSelectsAndDressesTheCrowdAtOnce) {
    store.SetInt("Skin1", game::kFlagSet);
    store.SetInt("Skin3", game::kFlagSet);
    Open();
    EXPECT_EQ(shop.plateLabel(1)->text, "SELECT");
    eng::Log::Capture log;
    Tap(3);
    EXPECT_TRUE(log.Contains("SKIN IS BUYED"));
    EXPECT_EQ(store.DurableInt(game::keys::kCurrentIndex), 3);
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(shop.marker(3)->activeSelf());
    EXPECT_EQ(shop.plateLabel(3)->text, "SELECTED");
    // Skin 2 is left out because it is not owned and has no SELECT plate to compare.
    for (size_t other : {0u, 1u}) {
        EXPECT_EQ(shop.plateLabel(other)->text, "SELECT");
        EXPECT_EQ(shop.plateImage(other)->color, kNotSelectedColor);
        EXPECT_FALSE(shop.marker(other)->activeSelf());
    }
    // The template changes at once; the units are rebuilt from it one frame later.
    EXPECT_EQ(shop.crowd.crowd->GetUnitTemplate(), shop.templates[3].get());
    Frames(1);
    EXPECT_TRUE(CrowdWears(3));
    auto selected = Events("skin_selected");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(std::get<int>(Field(selected[0], "index")), 3);
}

TEST_F(ShopTest, SetBuyedSkinSelectsOnlyAnOwnedSkin) {
    store.SetInt("Skin2", game::kFlagSet);
    Open();
    // Called directly, without a tap, to show that the method itself checks ownership: skin 1 is
    // not owned, so the selection stays at 0.
    shop.button(1).SetBuyedSkin();
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_EQ(Coins(), 100);
    shop.button(2).SetBuyedSkin();
    EXPECT_EQ(store.DurableInt(game::keys::kCurrentIndex), 2);
    Frames(1);
    EXPECT_TRUE(CrowdWears(2));
}

// ---- the skin at the start of the scene --------------------------------------------------------

TEST_F(ShopTest, TheCrowdStartsInTheStoredSkin) {
    // The menu stays closed in this test, so the crowd has to be dressed without any help from the
    // buttons.
    store.SetInt(game::keys::kCurrentIndex, 2);
    LoadShop();
    Frames(1);
    EXPECT_EQ(shop.crowd.crowd->GetUnitTemplate(), shop.templates[2].get());
    Frames(1);
    EXPECT_TRUE(CrowdWears(2));
    // The rebuild replaces the units one for one: four were authored and four remain.
    EXPECT_EQ(shop.crowd.count(), 4);
}

TEST_F(ShopTest, ASelectionPastTheTemplatesKeepsTheAuthoredSkin) {
    // The default shop has four templates, 0 to 3, so 9 matches none. Three frames leave room for
    // a late change to show.
    store.SetInt(game::keys::kCurrentIndex, 9);
    LoadShop();
    Frames(3);
    EXPECT_TRUE(CrowdWears(0));
}

// ---- the menu ----------------------------------------------------------------------------------

TEST_F(ShopTest, TheMenuSlidesInAndOut) {
    LoadShop();
    Frames(1);
    const float openY = shop.bar->menuBarYPos();
    // Half of the 1920 high canvas gives the centre at 960, and the bar is authored 300 above it.
    EXPECT_FLOAT_EQ(openY, 960 + 300);  // the bar's authored screen height
    shop.bar->ShowMainMenuBar();
    EXPECT_TRUE(shop.menuBar->activeSelf());
    EXPECT_FLOAT_EQ(shop.menuBar->transform()->position().y, 0);
    EXPECT_TRUE(shop.mainUI->activeSelf());
    // Ten frames of 0.02 seconds. The main UI is still active when the slide begins and is hidden
    // by its end.
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(shop.menuBar->transform()->position().y, openY);
    EXPECT_FLOAT_EQ(shop.menuBar->transform()->localScale().x, 1);
    EXPECT_TRUE(shop.backdrop->activeSelf());
    EXPECT_FALSE(shop.mainUI->activeSelf());

    shop.bar->HideMainMenuBar();
    // The bar must stay active while it slides out, and is switched off when the slide ends.
    EXPECT_TRUE(shop.menuBar->activeSelf());
    RunFor(0.2f);
    EXPECT_FALSE(shop.menuBar->activeSelf());
    EXPECT_FALSE(shop.backdrop->activeSelf());
    EXPECT_TRUE(shop.mainUI->activeSelf());
    EXPECT_FLOAT_EQ(shop.menuBar->transform()->localScale().x, 0);
}

TEST_F(ShopTest, OpeningRightAfterClosingEndsOpen) {
    Open();
    shop.bar->HideMainMenuBar();
    Frames(1);
    shop.bar->ShowMainMenuBar();
    // Fifteen frames, long enough for the interrupted closing to have ended too. If it were still
    // running, it would switch the bar off after the menu had opened.
    RunFor(0.3f);
    EXPECT_TRUE(shop.menuBar->activeSelf());
    EXPECT_FALSE(shop.mainUI->activeSelf());
    EXPECT_FLOAT_EQ(shop.menuBar->transform()->position().y, shop.bar->menuBarYPos());
}

TEST_F(ShopTest, OpeningOrClosingForgetsTheLastClick) {
    Open({.prices = {0, 50}, .coins = 100});
    Tap(1);
    EXPECT_TRUE(shop.marker(1)->activeSelf());
    shop.bar->HideMainMenuBar();
    EXPECT_EQ(shop.bar->oldSelected(), nullptr);
    // Checked without running a frame: the marker goes with the call itself, not with the end of
    // the slide.
    EXPECT_FALSE(shop.marker(1)->activeSelf());
}

// ---- without a coin balance ----------------------------------------------------------------------

TEST_F(ShopTest, WithoutACoinBalanceNothingRefreshesAndNothingIsBought) {
    Open({.prices = {0, 50}, .coinBalance = false});
    // The button alone does not refuse without a balance; the refusal comes on the second tap,
    // although the store still holds 100 coins.
    EXPECT_TRUE(shop.button(1).CanBuy());
    EXPECT_EQ(shop.plateLabel(0)->text, "");  // no refresh has run
    eng::Log::Capture log;
    Tap(1);
    Tap(1);
    EXPECT_TRUE(log.Contains("Not enought money"));
    EXPECT_FALSE(Owned(1));
}

}  // namespace
}  // namespace skins_test
