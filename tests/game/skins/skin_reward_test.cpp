// The skin unlock reward: the fill per visit, the panels, taking and declining a completed skin,
// the entries it skips, its failure paths and the camera's lens.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/skins/skins_fixture.hpp"

namespace skins_test {
namespace {

// Stored progress outlives the scene, because the store belongs to the fixture while each visit
// loads the scene anew. Tests put values into the store first and then visit.
class RewardTest : public SkinsTest {
protected:
    /// One visit at the end of a city phase: a fresh scene, the reward opened, run to its end.
    void Visit(RewardOptions o = {}) {
        // The frame lets the components start before the reward is opened; Start hides the panels,
        // so it has to come first. Two seconds cover the growing picture, the fill and the fade of
        // the final panel.
        LoadReward(o);
        Frames(1);
        reward.opener->CheckNewSkin();
        RunFor(2.0f);
    }
    // Reads the value through the game's own helper. Tests that need proof of saving ask the store
    // for the durable value instead.
    int Progress(const std::string& key) const { return game::ReadInt(game::keys::SkinProgressKey(key)); }
    // A hidden parent makes this false too. Where a test needs the object's own switch it reads
    // activeSelf, as for the second picture, whose state should be off by itself.
    bool Shows(const eng::Ref<eng::GameObject>& o) const { return o->activeInHierarchy(); }
};

TEST_F(RewardTest, StartShowsOnlyTheUiOfPlay) {
    LoadReward();
    // Both panels are switched on by hand before the first frame, so finding them off afterwards
    // shows that Start hides them whatever the scene was saved with.
    reward.skinPanel->SetActive(true);
    reward.getSkinPanel->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Shows(reward.gameplay));
    EXPECT_FALSE(reward.skinPanel->activeSelf());
    EXPECT_FALSE(reward.getSkinPanel->activeSelf());
    EXPECT_FALSE(reward.nextScenePanel->activeSelf());
}

// Progress stored after each visit: a third per visit for the first two entries, a quarter after.
struct FillCase {
    const char* name;
    std::vector<std::string> owned;  // keys owned before the first visit
    int entry;                       // the entry the visits fill
    // Percent expected after each visit, in order. The last share is rounded up to the full bar:
    // 33, 66, then 100 and not 99.
    std::vector<int> stored;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillTest : public RewardTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, EachVisitFillsTheFirstEntryNotOwnedByItsShare) {
    // The second argument is not the flag's value: the skin counts as owned with false here and
    // with true in other tests.
    for (const auto& key : GetParam().owned) game::SetFlag(key, false);
    const std::string key = RewardOptions{}.names[static_cast<size_t>(GetParam().entry)];
    const auto& stored = GetParam().stored;
    // Nothing is reset between visits, so each one continues from the value the previous one
    // stored.
    for (size_t visit = 0; visit < stored.size(); ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        Visit();
        EXPECT_EQ(store.DurableInt(game::keys::SkinProgressKey(key)), stored[visit]);
        EXPECT_EQ(reward.progressText->text, std::to_string(stored[visit]) + "%");
        // Just the full bar offers the skin. Below 100 the panel leading to the next scene appears
        // and the index stays at -1, which leaves nothing to take.
        const bool complete = stored[visit] == 100;
        EXPECT_EQ(Shows(reward.getSkinPanel), complete);
        EXPECT_EQ(Shows(reward.nextScenePanel), !complete);
        EXPECT_FALSE(Shows(reward.gameplay));
        EXPECT_EQ(reward.opener->skinIndex(), complete ? GetParam().entry : -1);
    }
}

// With Skin1 and Skin3 owned, the search passes position 0 and stops at position 1, so Skin2 fills
// by thirds. With the first two owned it stops at position 2, where the share is a quarter and the
// bar needs four visits.
INSTANTIATE_TEST_SUITE_P(
    Visits, FillTest,
    ::testing::Values(FillCase{"FirstEntry", {}, 0, {33, 66, 100}},
                      FillCase{"SecondEntry", {"Skin1"}, 1, {33, 66, 100}},
                      FillCase{"ThirdEntry", {"Skin1", "Skin2"}, 2, {25, 50, 75, 100}},
                      FillCase{"OwnedInTheShopAreSkipped", {"Skin1", "Skin3"}, 1, {33, 66, 100}},
                      FillCase{"LastEntry", {"Skin1", "Skin2", "Skin3"}, 3, {25, 50, 75, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardTest, TheOpeningGrowsThePictureAndTheTextCountsUp) {
    // Starts from one earlier visit, so the picture must open at 33 percent and count toward 66.
    game::WriteInt("Skin1P", 33, true);
    LoadReward();
    Frames(1);
    reward.opener->CheckNewSkin();
    EXPECT_TRUE(Shows(reward.skinPanel));
    EXPECT_FALSE(Shows(reward.gameplay));
    EXPECT_TRUE(Shows(reward.pictures[0]));
    EXPECT_FALSE(reward.pictures[1]->activeSelf());
    EXPECT_FLOAT_EQ(reward.pictures[0]->transform()->localScale().x, 0);
    EXPECT_FLOAT_EQ(reward.bars[0]->fillAmount(), 0.33f);
    EXPECT_EQ(reward.progressText->text, "33%");
    // By 0.6 s the picture has its full size but the number has not moved: the fill waits for the
    // opening to end.
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(reward.pictures[0]->transform()->localScale().x, 1);
    EXPECT_EQ(reward.progressText->text, "33%");  // still opening
    // At 0.9 s in all the count is under way, so the text lies strictly between the old and the
    // new value. The exact number depends on the frame step, hence the range.
    RunFor(0.3f);
    const int shown = std::stoi(reward.progressText->text);
    EXPECT_GT(shown, 33);
    EXPECT_LT(shown, 66);
    EXPECT_EQ(Progress("Skin1"), 33);  // written once the fill is over
    EXPECT_FALSE(Shows(reward.nextScenePanel));
}

TEST_F(RewardTest, APanelFadesInAndThePictureBreathes) {
    Visit();
    auto* group = reward.nextScenePanel->GetComponent<eng::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    // The breathing shrinks the picture by 1.15 over 0.9 s and grows it back over 0.8 s.
    float smallest = 1;
    // The visit may end at any phase of the breathing, so the smallest size over many frames is
    // kept instead of one sample. 1 / 1.15 is about 0.870, and the tolerance allows for a lowest
    // point that falls between two frames.
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        smallest = std::min(smallest, reward.pictures[0]->transform()->localScale().x);
    }
    EXPECT_NEAR(smallest, 1 / 1.15f, 0.01f);
}

TEST_F(RewardTest, GetItOwnsAndSelectsTheSkinAndClosesTheScene) {
    game::WriteInt("Skin2P", 66, true);
    game::SetFlag("Skin1", true);
    // Skin1 is owned, so the reward works on position 1, where 66 percent becomes 100. That
    // position maps to skin index 5, and 5 is what gets stored as the selection, while skinIndex()
    // reports the position in the reward list.
    Visit({.indexes = {3, 5, 6, 7}});
    ASSERT_TRUE(Shows(reward.getSkinPanel));
    EXPECT_EQ(reward.opener->skinIndex(), 1);
    reward.opener->GetIt();
    EXPECT_EQ(store.DurableInt("Skin2"), game::kFlagSet);
    EXPECT_EQ(store.DurableInt(game::keys::kCurrentIndex), 5);
    EXPECT_EQ(reward.transition->closings, 1);
    reward.opener->GetIt();
    reward.opener->NoThanks();
    EXPECT_EQ(reward.transition->closings, 1);  // the first control used closes; the others wait
    auto events = Events("reward");
    // One event despite three calls: the ignored calls report nothing either.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(Field(events[0], "skin")), "Skin2");
    EXPECT_EQ(std::get<int>(Field(events[0], "index")), 5);
    EXPECT_EQ(std::get<int>(Field(events[0], "progress")), 100);
    EXPECT_EQ(std::get<std::string>(Field(events[0], "result")), "taken");
}

TEST_F(RewardTest, AnEntryWithoutASkinIndexIsOwnedAndKeepsTheSelection) {
    game::WriteInt(game::keys::kCurrentIndex, 2, true);
    game::WriteInt("Skin1P", 100, true);
    // With no index listed for the entry there is nothing to select, so the skin becomes owned and
    // the stored selection stays at 2.
    Visit({.indexes = {}});
    reward.opener->GetIt();
    EXPECT_EQ(store.DurableInt("Skin1"), game::kFlagSet);
    EXPECT_EQ(store.DurableInt(game::keys::kCurrentIndex), 2);
    EXPECT_EQ(reward.transition->closings, 1);
}

TEST_F(RewardTest, GetItBeforeTheBarIsFullDoesNothing) {
    Visit();
    ASSERT_TRUE(Shows(reward.nextScenePanel));
    reward.opener->GetIt();
    EXPECT_FALSE(game::IsFlagSet("Skin1"));
    EXPECT_EQ(reward.transition->closings, 0);
    auto events = Events("reward");
    // The one event holds the visit's own result, 33 percent. The ignored GetIt adds none marked
    // as taken.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(Field(events[0], "result")), "progress");
    EXPECT_EQ(std::get<int>(Field(events[0], "progress")), 33);
}

TEST_F(RewardTest, ADeclinedSkinIsOfferedAgainAtOnceWithNoFill) {
    game::WriteInt("Skin1P", 66, true);
    Visit();
    reward.opener->NoThanks();
    EXPECT_EQ(reward.transition->closings, 1);
    EXPECT_FALSE(game::IsFlagSet("Skin1"));
    // Declining keeps the full bar and leaves the skin not owned, so the next search stops at the
    // same entry again.
    EXPECT_EQ(Progress("Skin1"), 100);
    EXPECT_EQ(std::get<std::string>(Field(Events("reward").at(0), "result")), "declined");

    LoadReward();
    Frames(1);
    reward.opener->CheckNewSkin();
    EXPECT_EQ(reward.progressText->text, "100%");
    RunFor(0.7f);
    EXPECT_FALSE(Shows(reward.getSkinPanel));
    // At 0.7 s the picture is still opening and the index is -1, so the skin cannot be taken yet.
    EXPECT_EQ(reward.opener->skinIndex(), -1);
    RunFor(0.24f);
    // The panel is up by 0.94 s. In the test of the opening the text was still counting at 0.9 s,
    // so a full bar skips that phase.
    EXPECT_TRUE(Shows(reward.getSkinPanel));
    EXPECT_EQ(reward.opener->skinIndex(), 0);
    EXPECT_EQ(reward.progressText->text, "100%");
}

TEST_F(RewardTest, ANegativeStoredProgressStartsFromZero) {
    game::WriteInt("Skin1P", -40, true);
    Visit();
    // The negative value is raised to zero before the share is added; adding to it directly would
    // give -7.
    EXPECT_EQ(Progress("Skin1"), 33);
}

TEST_F(RewardTest, EverySkinOwnedClosesTheSceneAtOnce) {
    for (const char* key : {"Skin1", "Skin2", "Skin3", "Skin4"}) game::SetFlag(key, false);
    LoadReward();
    Frames(1);
    eng::Log::Capture log;
    reward.opener->CheckNewSkin();
    // An index of -1 means that the search found no entry left. The scene then closes without
    // opening the panel, so the player is not held up.
    EXPECT_TRUE(log.Contains("SKIN INDEX: -1"));
    EXPECT_EQ(reward.transition->closings, 1);
    EXPECT_FALSE(Shows(reward.skinPanel));
}

TEST_F(RewardTest, ListsOfDifferentLengthDoNothing) {
    // Three pictures against four names. The length check comes before the search, which is why no
    // index is logged below, and play stays visible.
    LoadReward({.pictures = 3});
    Frames(1);
    eng::Log::Capture log;
    reward.opener->CheckNewSkin();
    RunFor(2.0f);
    EXPECT_TRUE(log.Contains("Skin name length not same with skins"));
    EXPECT_FALSE(log.Contains("SKIN INDEX: 0"));
    EXPECT_FALSE(Shows(reward.skinPanel));
    EXPECT_TRUE(Shows(reward.gameplay));
    EXPECT_EQ(reward.transition->closings, 0);
}

TEST_F(RewardTest, APictureWithoutAProgressBarShowsNoPanel) {
    Visit({.progressBars = false});
    EXPECT_TRUE(Shows(reward.skinPanel));
    EXPECT_FALSE(Shows(reward.getSkinPanel));
    EXPECT_FALSE(Shows(reward.nextScenePanel));
    // The result is optional, so a key that was never written differs from a stored 0. The failure
    // comes after the panel has opened but before any progress is saved.
    EXPECT_FALSE(store.DurableInt("Skin1P").has_value());
}

TEST_F(RewardTest, TheSKeyOpensTheRewardOnceInAScene) {
    LoadReward();
    Frames(1);
    eng::Input::PressKey(eng::Key::S);
    Frames(1);
    // Clears the press, so that later frames do not read it as pressed again.
    eng::Input::Reset();
    RunFor(0.5f);
    EXPECT_TRUE(Shows(reward.skinPanel));
    // Pressed again during the fill: no second fill runs over the first.
    eng::Input::PressKey(eng::Key::S);
    Frames(1);
    eng::Input::Reset();
    RunFor(2.0f);
    // One share, not 66: the second press was ignored.
    EXPECT_EQ(Progress("Skin1"), 33);
    // Still refused after the first run is over, and for a direct call as well as for the key.
    // Loading a new scene is what allows another opening, as repeated visits show.
    reward.opener->CheckNewSkin();
    RunFor(2.0f);
    EXPECT_EQ(Progress("Skin1"), 33);
}

struct LensCase {
    eng::Vec2 screen;
    float fieldOfView;
};

void PrintTo(const LensCase& c, std::ostream* os) { *os << c.screen.x << "x" << c.screen.y; }

class LensTest : public RewardTest, public ::testing::WithParamInterface<LensCase> {};

TEST_P(LensTest, TheLensFollowsTheOrientation) {
    LoadReward();
    // Set before the first frame, so that the camera sees the new size when it picks its lens.
    eng::Input::SetScreenSize(GetParam().screen);
    Frames(1);
    EXPECT_FLOAT_EQ(reward.camera->fieldOfView, GetParam().fieldOfView);
}

// The wide screen gets 28 and the tall one 40. The square one is the boundary case: it counts as
// tall, so width must exceed height for the smaller angle.
INSTANTIATE_TEST_SUITE_P(Screens, LensTest,
                         ::testing::Values(LensCase{{1920, 1080}, 28}, LensCase{{1080, 1920}, 40},
                                           LensCase{{1080, 1080}, 40}));

}  // namespace
}  // namespace skins_test
