// Crowd names: the pool draw at start, the stored player name, renames and what a name may hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/game/match/ui_functions_fixture.hpp"

namespace match_test {
namespace {

using game::UIFunctions;

// The position of the last entry matters: Ryan is the name left over when nine crowds have drawn,
// and a test below drops that entry to get the names in use.
const std::vector<std::string> kPool = {"Bob", "John", "Toby", "Jack", "Alex",
                                        "Rex", "Tomy", "Mark", "Paul", "Ryan"};

// A set folds duplicates together, so a size below the number of crowds means that two of them
// share a name.
std::set<std::string> ObjectNames(const std::vector<Crowd>& crowds) {
    std::set<std::string> out;
    for (const Crowd& c : crowds) out.insert(c.name());
    return out;
}

class PoolDrawTest : public MatchTest, public ::testing::WithParamInterface<int> {};

// Nine crowds draw from ten names, so two names remain at the ninth draw and Ryan could still come
// up. Several seeds are tried because a single sequence might miss the last name by luck.
TEST_P(PoolDrawTest, TheLastPoolNameIsNeverDrawnWhileTwoRemain) {
    eng::Random::InitState(static_cast<uint64_t>(GetParam()));
    Load({.ai = std::vector<int>(9, 3), .rows = 3});
    Frames(1);
    const std::set<std::string> names = ObjectNames(ai);
    EXPECT_EQ(names.size(), 9u) << "each name is taken out of the pool when given";
    EXPECT_EQ(names.count("Ryan"), 0u);
    EXPECT_EQ(ui().allAIBotNames(), std::vector<std::string>{"Ryan"});
}

// Range leaves out its upper end, so the seeds are 1 to 15.
INSTANTIATE_TEST_SUITE_P(Seeds, PoolDrawTest, ::testing::Range(1, 16));

// The tenth draw finds one name in the pool. This is the case where the last name must be given
// out, or the crowd would go without a pool name.
TEST_F(MatchTest, TenAICrowdsTakeTheWholePoolAndTheTenthGetsTheLastName) {
    Load({.ai = std::vector<int>(10, 3), .rows = 3});
    Frames(1);
    EXPECT_EQ(ai[9].name(), "Ryan");
    std::set<std::string> names = ObjectNames(ai);
    EXPECT_EQ(names, std::set<std::string>(kPool.begin(), kPool.end()));
    EXPECT_TRUE(ui().allAIBotNames().empty());
}

TEST_F(MatchTest, AFreshInstallNamesThePlayerYouAndStoresIt) {
    Load();
    Frames(1);
    EXPECT_EQ(ui().mainName(), "You");
    EXPECT_EQ(player.name(), "You");
    EXPECT_EQ(m.nameLabel->text, "You");
    EXPECT_EQ(store.GetString("MainName"), "You");
    EXPECT_GE(store.flushes, 1);
}

TEST_F(MatchTest, ThePlayersBoardEntryIsYouWhateverTheSceneNamedItsObject) {
    Load({.ai = {3}});
    // The object is renamed between Load and the first frame, so the start finds CrowdNode and
    // still has to list the player as You. The payout of 50 further down shows that the finish
    // table recognises the player as well.
    player.crowd->gameObject()->name = "CrowdNode";
    Frames(1);
    EXPECT_EQ(ui().allCrowdNames()[0], "You");
    Eliminate(ai[0]);
    Frames(2);
    ASSERT_TRUE(ui().winGame());
    const int before = coins().GetCoins();
    // The finish table is filled one second after the end, and 1.05 s gets just past that point.
    RunFor(1.05f);
    EXPECT_EQ(m.names[0]->text, "You");
    EXPECT_EQ(coins().GetCoins(), before + 50);
}

TEST_F(MatchTest, AStoredNameThatAnAICrowdCarriesMovesThatCrowdToAnotherPoolName) {
    // Nine AI crowds take every name but the last, so one of them is surely Bob.
    store.SetString("MainName", "Bob");
    eng::Log::Capture log;
    Load({.ai = std::vector<int>(9, 3), .rows = 3});
    Frames(1);
    EXPECT_EQ(player.name(), "Bob");
    EXPECT_EQ(ui().mainName(), "Bob");
    EXPECT_EQ(ui().allCrowdNames()[0], "Bob");
    // The draw takes no account of the stored name. The clash is settled afterwards by a single
    // swap, which is what this log line counts.
    EXPECT_EQ(log.Count("NAME CHANGED"), 1);
    std::set<std::string> names = ObjectNames(ai);
    EXPECT_EQ(names.count("Bob"), 0u);
    EXPECT_EQ(names.count("Ryan"), 1u) << "the only name left";
    EXPECT_EQ(names.size(), 9u);
    EXPECT_EQ(m.nameLabel->text, "Bob");
    EXPECT_EQ(m.nameField->text(), "Bob") << "the field shows the stored name too";
    // The board picks the names up.
    EXPECT_EQ(ObjectNames(all()),
              std::set<std::string>(ui().allCrowdNames().begin(), ui().allCrowdNames().end()));
}

TEST_F(MatchTest, AStoredYouLeavesEveryAICrowdItsName) {
    store.SetString("MainName", "You");
    eng::Log::Capture log;
    Load({.ai = std::vector<int>(9, 3), .rows = 3});
    Frames(1);
    EXPECT_EQ(log.Count("NAME CHANGED"), 0);
    EXPECT_EQ(player.name(), "You");
    // You is not a pool name, so there is no clash to settle and the crowds keep the nine names
    // they drew, all but the last.
    EXPECT_EQ(ObjectNames(ai), std::set<std::string>(kPool.begin(), kPool.end() - 1));
}

TEST_F(MatchTest, BlankAndEmptyNamesAreRefused) {
    Load();
    Frames(1);
    eng::Log::Capture log;
    // The start has already flushed once for the default name, so the count is taken here. A
    // refused name must not cause another write.
    const int flushes = store.flushes;
    ui().ChangeName("   ");
    EXPECT_EQ(log.Count("ERROR IN NAME"), 1);
    ui().ChangeName("");
    EXPECT_EQ(log.lines().size(), 1u) << "an empty name is ignored silently";
    EXPECT_EQ(player.name(), "You");
    EXPECT_EQ(store.GetString("MainName"), "You");
    EXPECT_EQ(store.flushes, flushes);
}

TEST_F(MatchTest, NamesThatShowNothingAreRefusedAndTheFieldShowsTheCrowdsName) {
    Load();
    Frames(1);
    const char* invisible[] = {
        "\xC2\xA0\xC2\xA0",            // no-break spaces
        "\xE3\x80\x80",                // an ideographic space
        "\xE2\x80\x8B",                // a zero-width space
        " \xE2\x80\x8B\xEF\xBB\xBF ",  // spaces around a zero-width space and a byte-order mark
        "\xE3\x85\xA4",                // a Hangul filler
        "\xE2\x80\x83\xE2\x81\xA0",    // an em space and a word joiner
    };
    for (const char* name : invisible) {
        // The capture lives for one pass of the loop, so the count of one applies to this name
        // alone.
        eng::Log::Capture log;
        // The field is filled first, as if the name had been typed, so reading You afterwards
        // shows that the refusal puts the old name back.
        m.nameField->SetText(name);
        ui().ChangeName(name);
        EXPECT_EQ(log.Count("ERROR IN NAME"), 1) << testing::PrintToString(name);
        EXPECT_EQ(player.name(), "You");
        EXPECT_EQ(m.nameField->text(), "You") << "the field shows what the crowd is called";
        EXPECT_EQ(m.nameLabel->text, "You");
    }
    EXPECT_EQ(store.GetString("MainName"), "You");
    // The literal is split because a hex escape takes in all the hex digits that follow it, and B
    // is one: unsplit, \xA0B would be read as a single value too large for a char.
    ui().ChangeName(
        "A\xC2\xA0"
        "B");  // a no-break space between letters is fine
    EXPECT_EQ(player.name(),
              "A\xC2\xA0"
              "B");
    EXPECT_EQ(m.nameField->text(),
              "A\xC2\xA0"
              "B");
}

TEST_F(MatchTest, RepeatedRenamesOntoAICrowdsNeverLeaveTwoCrowdsOneName) {
    // Five of the ten pool names are drawn, which leaves five. That is enough for the five renames
    // below, each of which pushes one AI crowd onto a new name.
    Load({.ai = {3, 3, 3, 3, 3}, .rows = 3});
    Frames(1);
    for (size_t i = 0; i < 5; ++i) {
        const std::string wanted = ai[i].name();
        ui().ChangeName(wanted);
        EXPECT_EQ(player.name(), wanted);
        const std::set<std::string> names = ObjectNames(all());
        EXPECT_EQ(names.size(), 6u) << "after renaming to " << wanted;
        EXPECT_EQ(std::set<std::string>(ui().allCrowdNames().begin(), ui().allCrowdNames().end()), names);
    }
    EXPECT_EQ(store.GetString("MainName"), player.name());
}

TEST_F(MatchTest, ARenameWithNoPoolNameLeftForTheOtherCrowdIsRefused) {
    Load({.ai = std::vector<int>(10, 3), .rows = 3});
    Frames(1);
    eng::Log::Capture log;
    // Ten crowds have emptied the pool, so the crowd that carries this name has nowhere to move.
    // The rename is refused as a whole, because going ahead would leave two crowds with one name.
    // Zed needs no swap, so it goes through.
    ui().ChangeName(ai[3].name());
    EXPECT_EQ(log.Count("ERROR IN NAME"), 1);
    EXPECT_EQ(player.name(), "You");
    ui().ChangeName("Zed");
    EXPECT_EQ(player.name(), "Zed") << "a free name is still fine";
}

TEST_F(MatchTest, TheNameOfAnEliminatedCrowdMovesItsTableEntryToAPoolName) {
    Load({.ai = {4, 3, 2}, .rows = 5});
    Frames(1);
    const std::string gone = ai[2].name();
    Eliminate(ai[2]);
    Frames(1);
    ui().ChangeName(gone);
    EXPECT_EQ(player.name(), gone);
    const auto& names = ui().allCrowdNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), gone), 1);
    EXPECT_EQ(names.size(), 4u);
    // The eliminated crowd was the smallest, so its entry sits last, behind the three live crowds.
    // That entry has to give up the name, since the finish table tells crowds apart by name.
    EXPECT_NE(names.back(), gone);
}

// The limit is 16 characters and not 16 bytes. The alphabet ends at P, and the accented row keeps
// 16 letters that take 32 bytes, losing just its seventeenth.
TEST(SanitizeName, KeepsTextLabelsCanShowAndCutsAtTheLimit) {
    struct Case {
        std::string raw, clean;
    };
    // Control characters and the line separator are dropped, while spaces stay, even at the ends.
    // Invalid UTF-8 is replaced byte by byte: the three bytes of the surrogate give three
    // replacement characters, and the four bytes past the Unicode range give four.
    const Case cases[] = {
        {"Bob", "Bob"},
        {"Bo\nb\t\r", "Bob"},
        {"  padded  ", "  padded  "},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},
        {"ÄÖÜäöüßéèêëïîôûçñ", "ÄÖÜäöüßéèêëïîôûç"},
        {"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"},
        {"A\xff"
         "B",
         "A\xEF\xBF\xBD"
         "B"},
        {"line\xE2\x80\xA8sep", "linesep"},
        {"A\xED\xA0\x80", "A\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                // a lone surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
        {"\x7F\xC2\x85", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UIFunctions::SanitizeName(c.raw), c.clean) << c.raw;
}

TEST_F(MatchTest, TheNameFieldRenamesThePlayerWhenTheEditEnds) {
    Load();
    Frames(1);
    m.nameField->ActivateInputField();
    m.nameField->SetText("");  // the player clears the field first
    eng::Input::BeginFrame(false, {});
    eng::Input::Type("Zoë the very long name");
    scene.Frame(kFrame);
    EXPECT_EQ(player.name(), "You") << "nothing changes while typing";
    // Enter goes into a frame of its own so that the name can be checked between the typing and
    // the end of the edit.
    eng::Input::BeginFrame(false, {});
    eng::Input::PressKey(eng::Key::Enter);
    scene.Frame(kFrame);
    // The typed text is cut after 16 characters, with ë counting as one: 3 + 1 + 3 + 1 + 4 + 1 +
    // 3, spaces included.
    EXPECT_EQ(player.name(), "Zoë the very lon");
    EXPECT_EQ(store.GetString("MainName"), "Zoë the very lon");
    EXPECT_EQ(ui().allCrowdNames()[0], "Zoë the very lon");
    Frames(1);
    EXPECT_EQ(m.RowLabel(0)->text, "Zoë the very lon 5") << "the board's next refresh shows it";
}

}  // namespace
}  // namespace match_test
