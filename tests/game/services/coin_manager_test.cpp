// The coin balance: the first-play gift, saving after each change, and its registration.
#include "game/services/coin_manager.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "game/services/saved_keys.hpp"
#include "tests/game/services/recording_store.hpp"

namespace game {
namespace {

// The store is declared before the services scope that holds its address, and the scene comes
// last, so components are destroyed while their services are still installed.
class CoinManagerTest : public ::testing::Test {
protected:
    // A balance with its label, started by one frame.
    CoinManager* StartBalance() {
        label = scene.CreateObject("coins label")->AddComponent<eng::Text>();
        CoinManager* coins = scene.CreateObject("CoinManager")->AddComponent<CoinManager>();
        // The label has to be attached before the frame below, because the start that runs in that
        // frame is what writes the balance into it.
        coins->_cointText = label;
        scene.Frame(0.016f);
        return coins;
    }

    eng::Log::Silence quiet;
    test::RecordingStore store;
    eng::ServicesScope services{{.store = &store}};
    eng::Scene scene;
    eng::Text* label = nullptr;
};

// One starting state of the store and the result expected after the first frame. The saved field
// tells whether the start itself must write the balance, which happens when the stored one is
// zero, negative or absent.
struct StartCase {
    const char* name;
    std::optional<int> coins, firstPlay;  // stored before start; none = absent
    int balance;
    bool saved;
};

class CoinManagerStart : public CoinManagerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(CoinManagerStart, GiftsOncePerInstallationAndSavesWhenEmpty) {
    const StartCase& c = GetParam();
    // These writes are not flushed, so a durable balance found later can only come from a flush
    // made by the manager.
    if (c.coins) store.SetInt(keys::kCoins, *c.coins);
    if (c.firstPlay) store.SetInt(keys::kFirstPlay, *c.firstPlay);
    eng::Log::Capture log;

    CoinManager* coins = StartBalance();

    EXPECT_EQ(coins->GetCoins(), c.balance);
    EXPECT_EQ(label->text, std::to_string(c.balance));
    EXPECT_EQ(log.Count("COINS SAVED"), c.saved ? 1 : 0);
    if (c.saved) {
        EXPECT_EQ(store.DurableInt(keys::kCoins), c.balance);
    }
    // Whoever starts later with an empty balance finds the gift already given.
    const bool gifted = c.balance == keys::kFirstPlayGift && c.saved;
    // Balance and saved together identify a gift: 25 with a save is one, while 40 without a save
    // is a balance that was already there. A start without a gift must leave the first-play number
    // as it was, and an absent one reads as 0.
    if (gifted) {
        EXPECT_EQ(store.DurableInt(keys::kFirstPlay), -2);
    } else {
        EXPECT_EQ(store.GetInt(keys::kFirstPlay), c.firstPlay.value_or(0));
    }
}

// A gift needs both a balance of zero or less and a flag other than -2. It replaces a negative
// balance instead of being added to it, so -7 becomes 25 and not 18. With the flag already at -2,
// the same -7 is reset to 0 and saved.
INSTANTIATE_TEST_SUITE_P(Cases, CoinManagerStart,
                         ::testing::Values(StartCase{"FirstLaunch", std::nullopt, std::nullopt, 25, true},
                                           StartCase{"SpentDownAfterTheGift", 0, -2, 0, true},
                                           StartCase{"NegativeAfterTheGift", -7, -2, 0, true},
                                           StartCase{"NegativeBeforeTheGift", -7, std::nullopt, 25, true},
                                           StartCase{"FlagHoldsAnotherNumber", 0, 3, 25, true},
                                           StartCase{"StoredBalanceBeforeTheGift", 40, std::nullopt, 40,
                                                     false},
                                           StartCase{"StoredBalanceAfterTheGift", 40, -2, 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinManagerTest, GiftIsNotGivenAgainOnTheNextLaunch) {
    CoinManager* coins = StartBalance();
    // Spending the whole gift gives 25 - 25 = 0, the one balance that looks like a first launch.
    // Only the flag tells the two apart, so the next start has to stay at 0.
    coins->UpdateCoin(-25);

    eng::Scene next;  // a later launch reads what the first one made durable
    CoinManager* again = next.CreateObject("CoinManager")->AddComponent<CoinManager>();
    next.Frame(0.016f);
    EXPECT_EQ(again->GetCoins(), 0);
}

TEST_F(CoinManagerTest, UpdateCoinChangesShowsAndFlushesTheBalance) {
    struct Case {
        int start, value, balance;
    };
    // The last case shows that spending is not stopped at zero: 5 - 8 is kept, shown and saved as
    // -3. The case with value 0 still has to save and log once.
    for (Case c : {Case{25, -25, 0}, Case{25, 50, 75}, Case{10, -3, 7}, Case{0, 0, 0}, Case{5, -8, -3}}) {
        store.SetInt(keys::kCoins, c.start);
        // Marks the gift as given; without it the case starting at 0 would begin at 25.
        store.SetInt(keys::kFirstPlay, -2);
        CoinManager* coins = StartBalance();
        // Taken after the start, since starting from an empty balance saves too. The log capture
        // below opens here for the same reason, so the single expected line belongs to UpdateCoin.
        const int flushesBefore = store.flushes;
        eng::Log::Capture log;

        coins->UpdateCoin(c.value);

        EXPECT_EQ(coins->GetCoins(), c.balance) << c.start << " + " << c.value;
        EXPECT_EQ(coins->_Coins, c.balance);
        EXPECT_EQ(label->text, std::to_string(c.balance));
        EXPECT_EQ(store.DurableInt(keys::kCoins), c.balance);
        EXPECT_GT(store.flushes, flushesBefore);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"COINS SAVED"});
    }
}

TEST_F(CoinManagerTest, BalanceWithoutLabelStillSaves) {
    CoinManager* coins = scene.CreateObject("CoinManager")->AddComponent<CoinManager>();
    scene.Frame(0.016f);
    coins->UpdateCoin(5);
    // The first-launch gift of 25 plus 5 gives 30, saved although no label was attached.
    EXPECT_EQ(store.DurableInt(keys::kCoins), 30);
}

TEST_F(CoinManagerTest, HugeGainsStopAtTheLargestBalanceInsteadOfWrapping) {
    store.SetInt(keys::kCoins, INT_MAX - 10);
    CoinManager* coins = StartBalance();
    // The exact sum would be 40 above INT_MAX, and signed overflow is undefined in C++, so the
    // gain has to be limited before it is stored. No gift interferes, as the stored balance is
    // positive.
    coins->UpdateCoin(50);
    EXPECT_EQ(coins->GetCoins(), INT_MAX);
    EXPECT_EQ(store.DurableInt(keys::kCoins), INT_MAX);
}

TEST_F(CoinManagerTest, FirstStartedBalanceOfASceneIsTheRegisteredOne) {
    CoinManager* first = scene.CreateObject("first")->AddComponent<CoinManager>();
    CoinManager* second = scene.CreateObject("second")->AddComponent<CoinManager>();
    scene.Frame(0.016f);
    // Both components start in the same frame, and the one created first keeps the registration.
    EXPECT_EQ(CoinManager::instance.get(), first);
    EXPECT_NE(CoinManager::instance.get(), second);
}

TEST_F(CoinManagerTest, SceneLoadDropsTheOldBalanceAndTheNewOneRegisters) {
    scene.RegisterScene(1, [](eng::Scene& s) { s.CreateObject("CoinManager")->AddComponent<CoinManager>(); });
    scene.LoadSceneNow(1);
    scene.Frame(0.016f);
    CoinManager* old = CoinManager::instance.get();
    ASSERT_NE(old, nullptr);

    scene.LoadSceneNow(1);  // the old balance is gone before the new one starts
    // The static reference must read as empty once its component is destroyed, even though no new
    // balance has started yet.
    EXPECT_FALSE(CoinManager::instance);
    scene.Frame(0.016f);
    ASSERT_TRUE(CoinManager::instance);
    // The first start saved the gift of 25, so the second one reads 25 back and adds nothing.
    EXPECT_EQ(CoinManager::instance->GetCoins(), 25);
}

}  // namespace
}  // namespace game
