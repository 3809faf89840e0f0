// The live board (order, rows, widths), the end of the arena phase and the finish table.
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "tests/game/match/ui_functions_fixture.hpp"

namespace match_test {
namespace {

using game::UIFunctions;

// An absent key marks the test as failed without stopping it, and the caller receives an int 0.
// Asking that result for a bool or a double would then throw.
eng::TelemetryValue Field(const eng::TelemetryFields& fields, const std::string& key) {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    ADD_FAILURE() << "no field " << key;
    return 0;
}

// The board row whose label shows that crowd's name, or null.
eng::GameObject* RowOf(const MatchUi& m, const std::string& name) {
    // A row stays with its crowd and moves to the slot of its rank, so the index of a row says
    // nothing about place and the label has to be searched. Hidden rows are skipped because they
    // show no crowd.
    for (const auto& row : m.rows) {
        auto* label = row->transform()->GetChild(0)->gameObject()->GetComponent<eng::Text>();
        if (row->activeSelf() && UIFunctions::LabelBelongsTo(label->text, name)) return row.get();
    }
    return nullptr;
}

TEST(RowLabel, BelongsOnlyToTheNameThatFillsItUpToItsLastSpace) {
    struct Case {
        const char* label;
        const char* name;
        bool belongs;
    };
    // Names may contain spaces and digits, so the split is at the last space: "Jo 12 7" is the
    // crowd "Jo 12" with 7 units. A prefix test would give "Bobby 3" to Bob, and a search for the
    // text would give him "Big Bob 4". A label without a space has no count and belongs to nobody.
    const Case cases[] = {
        {"Bob 12", "Bob", true},    {"Bob 12", "Bo", false},        {"Bob 12", "ob", false},
        {"Bobby 3", "Bob", false},  {"Big Bob 4", "Big Bob", true}, {"Big Bob 4", "Bob", false},
        {"Jo 12 7", "Jo 12", true}, {"Jo 12 7", "Jo", false},       {"Rex 0", "Ryan", false},
        {"Zoë 3", "Zoë", true},     {"Bob", "Bob", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIFunctions::LabelBelongsTo(c.label, c.name), c.belongs) << c.label << " / " << c.name;
    EXPECT_EQ(UIFunctions::RowLabel("Bob", 12), "Bob 12");
}

TEST_F(MatchTest, StartFillsTheBoardWithNamesCountsAndColoursAndHidesTheRatingBar) {
    Load({.ai = {4, 3}, .player = 5, .rows = 4});
    Frames(1);
    ASSERT_EQ(ui().allCrowdNames().size(), 3u);
    EXPECT_EQ(ui().allCrowdNames()[0], "You");
    // Names and colours are parallel lists, so index 0 has to mean the same crowd in both, and a
    // sort has to move them together.
    EXPECT_EQ(ui().allCrowdColors()[0], kPlayerColor);
    EXPECT_EQ(ui().allCrowdNames()[1], ai[0].name());
    EXPECT_EQ(m.RowLabel(0)->text, "You 5");
    EXPECT_EQ(m.RowLabel(1)->text, ai[0].name() + " 4");
    EXPECT_EQ(m.RowLabel(1)->color, ai[0].crowd->GetUnitColor());
    // One pose is kept for each of the four rows, although there are three crowds. These poses are
    // the fixed slots that the rows later glide to, so they have to be taken before a row moves.
    EXPECT_EQ(ui().ratingBarStartPoses().size(), 4u);
    EXPECT_EQ(ui().ratingBarStartPoses()[2], m.rows[2]->transform()->localPosition());
    EXPECT_FALSE(m.board->activeSelf());
}

TEST_F(MatchTest, SelectionSortPutsTheFirstOfTheLargestInEachPlaceSoTiesAreNotStable) {
    // A (5), C (5), B (10) behind a leading player: B swaps to the front of the three, which moves A
    // behind C, and C keeps its place on the tie.
    Load({.ai = {5, 5, 10}, .player = 20, .rows = 5});
    Frames(1);
    const std::string a = ai[0].name(), c = ai[1].name(), b = ai[2].name();
    EXPECT_EQ(Order(), (std::vector<std::string>{"You", b, c, a}));
    // Names and colours move with their crowds.
    EXPECT_EQ(ui().allCrowdNames(), Order());
    EXPECT_EQ(ui().allCrowdColors()[1], ai[2].crowd->GetUnitColor());

    // A grows past everyone and B falls to C's size: the swap that brings the player up moves B
    // behind C, and the tie keeps it there.
    ai[0].SetSize(30);
    ai[2].SetSize(5);
    // The list starts as You 20, B 5, C 5, A 30. The first place swaps A with the player, giving
    // A, B, C, You; the second swaps the player with B, giving A, You, C, B. In the third place C
    // and B tie at 5, so nothing moves.
    Frames(1);
    EXPECT_EQ(Order(), (std::vector<std::string>{a, "You", c, b}));
}

TEST_F(MatchTest, APlayerRankedBelowTheBoardTakesItsLastRow) {
    Load({.ai = {10, 9, 8, 7, 6}, .player = 1, .rows = 5});
    Frames(1);
    RunFor(1);  // restarted every step, the glides close in on their slots
    ASSERT_EQ(ui()._allCrowds.size(), 6u);
    // With 1 unit the player ranks sixth on a board of five rows, so it trades places with the
    // crowd of 6. The crowd list itself is changed and not just the display, which means that
    // index 4 is not the fifth largest crowd here.
    EXPECT_EQ(ui()._allCrowds[4], player.crowd);
    EXPECT_EQ(ui()._allCrowds[5], ai[4].crowd);
    eng::GameObject* row = RowOf(m, "You");
    ASSERT_NE(row, nullptr);
    EXPECT_NEAR(row->transform()->localPosition().y, ui().ratingBarStartPoses()[4].y, 0.5f);
    EXPECT_EQ(RowOf(m, ai[4].name()), nullptr) << "the crowd the player displaced is not shown";
    EXPECT_NEAR(RowOf(m, ai[0].name())->transform()->localPosition().y, ui().ratingBarStartPoses()[0].y,
                0.5f);
}

TEST_F(MatchTest, RowsGlideToTheirRankAndAreAsWideAsTheirShareOfTheLeader) {
    Load({.ai = {10, 5}, .player = 1, .rows = 3});
    // A row is as wide as the maximum times its crowd's share of the largest crowd, but not below
    // the minimum. With a leader of 10, a crowd of 5 gets 600 * 5 / 10 = 300, and the player's 1
    // would get 60 and is raised to 200.
    ui()._maxRatingWidth = 600;
    ui()._minRatingWidth = 200;
    Frames(1);
    RunFor(1);
    auto width = [&](const std::string& n) {
        return RowOf(m, n)->GetComponent<eng::RectTransform>()->sizeDelta().x;
    };
    EXPECT_NEAR(width(ai[0].name()), 600, 0.5f);
    EXPECT_NEAR(width(ai[1].name()), 300, 0.5f);
    EXPECT_NEAR(width("You"), 200, 0.5f) << "60 would be narrower than any row gets";
    EXPECT_EQ(m.RowLabel(0)->text, "You 1") << "row 0 showed the player and follows it";
    // The player ranks third, so its row ends in slot 2 even though it is still row 0 in the
    // scene.
    EXPECT_NEAR(m.rows[0]->transform()->localPosition().y, ui().ratingBarStartPoses()[2].y, 0.5f);
    EXPECT_FLOAT_EQ(m.rows[0]->GetComponent<eng::RectTransform>()->sizeDelta().y, 80) << "height kept";
}

TEST_F(MatchTest, TheRowOfAnEliminatedCrowdLeavesTheBoard) {
    Load({.ai = {4, 3, 2}, .player = 5, .rows = 5});
    Frames(1);
    const std::string gone = ai[2].name();
    eng::Log::Capture log;
    Eliminate(ai[2]);
    Frames(1);
    // The crowd list shrinks to three while the names keep all four entries. Names past the number
    // of live crowds therefore belong to eliminated ones, and the finish table needs them to list
    // everybody.
    EXPECT_EQ(ui()._allCrowds.size(), 3u);
    EXPECT_EQ(ui().allCrowdNames().back(), gone) << "the name stays behind the live crowds";
    // The row leaves the controller's list, so five become four and later refreshes no longer fill
    // it. The scene object still exists, which is why its hidden state and blank label can be
    // read.
    EXPECT_EQ(ui()._ratingBars.size(), 4u);
    EXPECT_FALSE(m.rows[3]->activeSelf());
    EXPECT_EQ(m.RowLabel(3)->text, " ");
    EXPECT_EQ(log.Count("REMOVED " + gone), 1);
    EXPECT_FALSE(ui().finishGame());
}

TEST_F(MatchTest, ThePlayerWipedOutIsALossPaidByThePlaceItsNameReached) {
    Load({.ai = {4, 3, 2}, .player = 5, .rows = 5});
    Frames(1);
    const int before = coins().GetCoins();
    // Emptying the crowd before destroying it lets a refresh move its name from index 0 to index
    // 3. The finish table goes by that order, so the player comes fourth and gets 10 coins.
    player.SetSize(0);
    Frames(1);  // one refresh ranks the empty crowd last
    scene.Destroy(player.holder.get());
    Frames(1);  // gone at the end of this frame
    EXPECT_FALSE(ui().finishGame()) << "the roster's own refresh still saw the crowd";
    Frames(1);
    EXPECT_TRUE(ui().finishGame());
    EXPECT_FALSE(ui().winGame());
    EXPECT_EQ(haptics.pulses(), std::vector<eng::HapticPulse>{eng::HapticPulse::Medium});
    ASSERT_EQ(audio.requests().size(), 1u);
    EXPECT_EQ(audio.requests()[0].clip, "LevelFail");
    EXPECT_EQ(audio.requests()[0].source, "Silent");
    // The default of -99 would show up here if the loss had not written the key.
    EXPECT_EQ(store.GetInt("level", -99), 1) << "written back unchanged";
    const auto finished = Events(game::QVManager::kGameFinishedEvent);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(std::get<bool>(Field(finished[0], "levelComplete")), false);
    EXPECT_EQ(std::get<double>(Field(finished[0], "score")), 0.0);
    EXPECT_FALSE(m.aiScores->activeSelf());

    RunFor(1.05f);
    EXPECT_TRUE(m.finishPanel->activeSelf());
    EXPECT_FALSE(m.hud->activeSelf());
    EXPECT_EQ(m.banner->sprite, "lose");
    EXPECT_TRUE(m.board->activeSelf());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(m.names[k]->text, ai[k].name());
    EXPECT_EQ(m.names[3]->text, "You");
    EXPECT_EQ(m.names2[3]->text, "You");
    EXPECT_EQ(m.coins[3]->text, "10");
    EXPECT_EQ(m.coins2[0]->text, "50");
    EXPECT_EQ(coins().GetCoins(), before + 10);
    // The player's line is tinted yellow and the others are white, so both colours are checked to
    // show that the tint follows the player's name and not a fixed row.
    EXPECT_EQ(m.names[3]->transform()->parent()->gameObject()->GetComponent<eng::Image>()->color,
              eng::Color::yellow());
    EXPECT_EQ(m.names[0]->transform()->parent()->gameObject()->GetComponent<eng::Image>()->color,
              eng::Color::white());
    EXPECT_FALSE(m.names[4]->transform()->parent()->gameObject()->activeSelf()) << "no fifth crowd";
    const auto end = Events(UIFunctions::kMatchEndEvent);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(std::get<int>(Field(end[0], "place")), 4);
    EXPECT_EQ(std::get<int>(Field(end[0], "coins")), 10);
    EXPECT_EQ(std::get<int>(Field(end[0], "level")), 1);

    // Rosters destroyed after the end refresh the board but never end the phase again.
    scene.Destroy(ai[0].holder.get());
    Frames(2);
    EXPECT_EQ(haptics.pulses().size(), 1u);
    EXPECT_EQ(AudioCount("LevelFail"), 1);
    EXPECT_EQ(Events(game::QVManager::kGameFinishedEvent).size(), 1u);
}

TEST_F(MatchTest, TheLastAICrowdGoneIsAWinAtFirstPlace) {
    store.SetInt("level", 4);
    Load({.ai = {4}, .player = 9, .rows = 3});
    Frames(1);
    const int before = coins().GetCoins();
    Eliminate(ai[0]);
    Frames(1);
    EXPECT_EQ(ui()._allCrowds.size(), 1u) << "the first refresh without the crowd drops it";
    EXPECT_FALSE(ui().finishGame());
    Frames(1);
    EXPECT_TRUE(ui().finishGame());
    EXPECT_TRUE(ui().winGame());
    EXPECT_EQ(AudioCount("LevelComplete"), 1);
    // A win raises the stored level by one, from 4 to 5, as soon as the match ends and before the
    // finish table opens.
    EXPECT_EQ(store.GetInt("level"), 5);
    EXPECT_EQ(store.DurableInt("level"), std::optional<int>(4)) << "no flush of its own";
    EXPECT_EQ(std::get<bool>(Field(Events(game::QVManager::kGameFinishedEvent).at(0), "levelComplete")),
              true);
    RunFor(1.05f);
    EXPECT_EQ(m.names[0]->text, "You");
    EXPECT_EQ(m.banner->sprite, "win");
    EXPECT_EQ(coins().GetCoins(), before + 50);
    EXPECT_EQ(store.DurableInt("level"), std::optional<int>(5)) << "the payout's save carries it";
}

TEST_F(MatchTest, ACrowdRemovedWhileItsListStillCountsUnitsRanksAsEliminated) {
    // The AI steering can end its crowd once no unit is in play, before the list has emptied.
    Load({.ai = {12, 8}, .player = 5, .rows = 3});
    Frames(1);
    const std::string first = ai[0].name(), second = ai[1].name();
    // Neither crowd is emptied first, so their last counts are 12 and 8, both above the player's
    // 5. Ranking by those counts would put the player third with 20 coins instead of first with
    // 50.
    scene.Destroy(ai[0].holder.get());
    Frames(1);
    // The crowds go in separate frames to give them an order of elimination. The one that held out
    // longer ranks higher, although it was the smaller of the two.
    scene.Destroy(ai[1].holder.get());
    Frames(3);
    ASSERT_TRUE(ui().winGame());
    RunFor(1.05f);
    EXPECT_EQ(m.names[0]->text, "You");
    EXPECT_EQ(m.names[1]->text, second) << "the latest eliminated comes next";
    EXPECT_EQ(m.names[2]->text, first);
    EXPECT_EQ(std::get<int>(Field(Events(UIFunctions::kMatchEndEvent).at(0), "coins")), 50);
}

TEST_F(MatchTest, TheFinishSequenceRevealsOneRowAtATimeThenTheContinueControl) {
    Load({.ai = {4, 3, 2}, .player = 5, .rows = 5});
    Frames(1);
    Eliminate(player);
    Frames(1);  // the end
    // 1 s, then 0.2 s for each of 4 rows, then 1.6 s.
    RunFor(1.05f);
    EXPECT_EQ(m.names[3]->transform()->parent()->localScale().x, 0) << "rows wait at scale 0";
    EXPECT_GT(m.banner->rectTransform()->sizeDelta().x, 800) << "the banner overshoots first";
    RunFor(0.85f);
    EXPECT_NEAR(m.names[3]->transform()->parent()->localScale().x, 0.7841749f, 1e-4f);
    EXPECT_NEAR(m.names2[0]->transform()->parent()->localScale().x, 0.7841749f, 1e-4f);
    EXPECT_NEAR(m.banner->rectTransform()->sizeDelta().x, 800, 1e-3f) << "the banner settled back";
    // This brings the time since the end to 3.3 s, just short of the 1 + 4 * 0.2 + 1.6 = 3.4 s at
    // which the continue control appears. The next step passes that mark, and the last one lets
    // the control grow to full size.
    RunFor(1.4f);
    EXPECT_FALSE(m.continueButton->activeSelf());
    RunFor(0.3f);
    EXPECT_TRUE(m.continueButton->activeSelf());
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(m.continueButton->transform()->localScale().x, 1);
}

struct PlaceCase {
    int aiLeft;  // AI crowds still alive when the player's crowd is wiped out
    int place;
    int coins;
};

class PlaceTest : public MatchTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceTest, CoinsFollowThePlace) {
    const PlaceCase c = GetParam();
    Load({.ai = {10, 9, 8, 7, 6}, .player = 20, .rows = 6});
    Frames(1);
    const int before = coins().GetCoins();
    // The smallest crowds go first, down to index aiLeft. With aiLeft 2, the crowds 4, 3 and 2 go
    // before the player, so two survivors rank above it and it comes third. In general the place
    // is aiLeft + 1, and with aiLeft 5 the loop does nothing.
    for (int i = 4; i >= c.aiLeft; --i) Eliminate(ai[static_cast<size_t>(i)]);
    // With no AI crowd left the player has won and must stay alive; eliminating it as well would
    // leave no winner.
    if (c.aiLeft > 0) Eliminate(player);
    // A loss shows after one frame, but the case with no AI crowd left is a win and needs the
    // second.
    Frames(2);
    ASSERT_TRUE(ui().finishGame());
    RunFor(1.05f);
    EXPECT_EQ(m.names[static_cast<size_t>(c.place - 1)]->text, "You");
    EXPECT_EQ(coins().GetCoins(), before + c.coins);
    EXPECT_EQ(std::get<int>(Field(Events(UIFunctions::kMatchEndEvent).at(0), "place")), c.place);
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(m.coins[k]->text, std::to_string(ui().coinCounts()[k]));
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceTest,
                         ::testing::Values(PlaceCase{0, 1, 50}, PlaceCase{1, 2, 30}, PlaceCase{2, 3, 20},
                                           PlaceCase{3, 4, 10}, PlaceCase{4, 5, 5}, PlaceCase{5, 6, 1}));

TEST_F(MatchTest, APlayerOutFirstFromBelowTheBoardIsListedBehindEverySurvivor) {
    // Six crowds, five rows: the player's row was moved up to the last row to stay on the board.
    Load({.ai = {10, 9, 8, 7, 6}, .player = 1, .rows = 5});
    Frames(1);
    // The sixth-ranked player sits at index 4 and the crowd of 6 units behind it. This is the
    // order that the finish table must not take over as it stands.
    ASSERT_EQ(ui()._allCrowds[4], player.crowd);
    const int before = coins().GetCoins();
    std::vector<std::string> names;
    for (const auto& c : ai) names.push_back(c.name());
    Eliminate(player);
    Frames(1);
    ASSERT_TRUE(ui().finishGame());
    // The match has ended but the table is not filled until a second after that, so this
    // elimination still has to be ranked correctly.
    Eliminate(ai[4]);  // goes out after the player, so it ranks above it
    RunFor(1.05f);
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(m.names[k]->text, names[k]) << k;
    EXPECT_EQ(m.names[5]->text, "You");
    // Sixth place pays 1 coin. Going by the player's place on the live board would have made it
    // fifth and paid 5.
    EXPECT_EQ(coins().GetCoins(), before + 1);
    EXPECT_EQ(std::get<int>(Field(Events(UIFunctions::kMatchEndEvent).at(0), "place")), 6);
}

TEST_F(MatchTest, ATableWithMoreCoinCellsThanPlacesThatPayShowsNoCoinsAndPaysNothing) {
    // Six places pay, so a seventh coin cell has no amount to show. The coins are then left out
    // altogether: even the cell of first place stays blank, and the win pays nothing instead of
    // 50. The names are still filled in.
    Load({.ai = {3}, .player = 5, .rows = 2, .tableRows = 6, .coinCells = 7});
    Frames(1);
    const int before = coins().GetCoins();
    Eliminate(ai[0]);
    Frames(2);
    ASSERT_TRUE(ui().winGame());
    RunFor(1.05f);
    EXPECT_EQ(m.names[0]->text, "You");
    EXPECT_EQ(m.coins[0]->text, "");
    EXPECT_EQ(coins().GetCoins(), before);
}

TEST_F(MatchTest, TheBoardRefreshesAfterEveryPhysicsStepUntilTheEnd) {
    Load({.ai = {4}, .player = 5, .rows = 2});
    Frames(1);
    ai[0].SetSize(7);
    scene.Frame(kFrame * 3);  // three steps in one frame: the board is up to date after the first
    EXPECT_EQ(Order(), (std::vector<std::string>{ai[0].name(), "You"}));
    // The AI crowd now leads, yet its label is still found in row 1, because a row keeps its crowd
    // and it is the slot that changes.
    EXPECT_EQ(m.RowLabel(1)->text, ai[0].name() + " 7");
}

}  // namespace
}  // namespace match_test
