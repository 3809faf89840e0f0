// Building plots: the pay-in (wait, one point per frame, the giant kept at 1 or more, the completing
// point never making a cell), leaving during the wait and while paying, every point stored and flushed,
// progress restored at the start, truncated percentages, and the burst and pulse cadence.
#include <gtest/gtest.h>

#include <tuple>

#include "tests/game/city/city_fixture.hpp"

namespace city_test {
namespace {

using eng::Vec3;

// Far enough from the plot that a giant here has no contact with it; moving between the two
// positions is how the tests enter and leave.
constexpr Vec3 kOutside{-40, 0, 0};
constexpr Vec3 kOnPlot{0, 0, 0};

// A giant outside a plot at the origin; one inhabitant far away, so a drained giant can become its cell.
class PlotTest : public CityTest {
protected:
    // Prepares the giant before the city comes up: its cell and burst templates, then an
    // inhabitant, then MakeCityAI. The score is set last and one frame is stepped, so tests begin
    // with a settled giant outside. No plot is made here; a test stores any earlier progress first
    // and calls MakePlot itself.
    void MakeCity(int score) {
        giant = MakeGiant(kOutside);
        giant->SetCellUnit(MakeCellTemplate());
        giant->SetParticle(MakeParticleTemplate());
        MakeInhabitant({{300, 0, 300}, {300, 0, 310}}, 100);
        MakeCityAI(giant);
        giant->SetScore(score);
        Frames(1);
    }
    /// Walks onto the plot; returns the time of the entry (the pay-in counts from it).
    double Enter() {
        // The move alone reports nothing; the following frame makes the contact, and the time is
        // read after it so that 0.7 s later is the first point.
        Teleport(giant, kOnPlot);
        Frames(1);
        return eng::Time::time;
    }
    // Steps one frame as well, so the exit has been handled by the time this returns.
    void Leave() {
        Teleport(giant, kOutside);
        Frames(1);
    }
    // The 1e-4 of slack keeps rounding from adding a frame. Here that matters doubly, since one
    // frame too many would also pay one point too many.
    void RunUntil(double t0, double seconds) {
        while (eng::Time::time - t0 < seconds - 1e-4) Frames(1);
    }
    /// Runs until the pay-in has stopped (or a long time has passed).
    void RunPayIn() {
        // Needs plot to be set and entered. The cap of 2000 frames, 40 s, lets a pay-in that never
        // stops fail its checks instead of hanging the run.
        for (int i = 0; i < 2000 && plot.zone->payInRunning(); ++i) Frames(1);
        // Twenty frames are 0.4 s, enough for the 0.3 s cell change to finish before the giant's
        // state is read.
        Frames(20);  // a cell change, if any, takes 0.3 s
    }

    game::CharacterControl* giant = nullptr;
    Plot plot;
};

// One pay-in and its outcome. The points paid are the smaller of price - stored and score - 1, and
// never below 0: score 30, price 50 and 40 stored give min(10, 29) = 10. A cell is expected only
// if paying drains the giant to one without completing the plot.
struct PayIn {
    const char* name;
    int score, price, stored;
    int paid;
    bool cell, built;
};
// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const PayIn& c, std::ostream* os) { *os << c.name; }

class PayInTest : public PlotTest, public testing::WithParamInterface<PayIn> {};

TEST_P(PayInTest, TheGiantPaysWhatItCanSpareAndKeepsAtLeastOne) {
    const PayIn& c = GetParam();
    // A stored amount of 0 leaves the key absent, as in a first game. It must be written before
    // MakePlot, because the plot reads it as it comes up.
    if (c.stored) store.SetInt("PlotA", c.stored);
    MakeCity(c.score);
    plot = MakePlot("PlotA", c.price, kOnPlot);
    Enter();
    RunPayIn();
    EXPECT_EQ(plot.zone->currentMoney(), c.stored + c.paid);
    // The key may still be absent if nothing was paid, since the giant has not left the plot; that
    // counts as 0.
    EXPECT_EQ(store.DurableInt("PlotA").value_or(0), c.stored + c.paid);
    EXPECT_EQ(giant->GetScore(), c.score - c.paid);
    EXPECT_EQ(giant->isCellCreated(), c.cell);
    // The giant is out of play exactly when its cell has taken over.
    EXPECT_EQ(giant->gameObject()->activeSelf(), !c.cell);
    EXPECT_EQ(plot.building->activeSelf(), c.built);
    EXPECT_EQ(plot.parent->activeSelf(), !c.built);
    EXPECT_EQ(Played(game::SoundTypes::BuildHouse), c.built ? 1 : 0);
    // The event marks a pay-in that took something, once for the whole stay and not once per
    // point.
    EXPECT_EQ(events.Named("plot_paid").size(), c.paid > 0 ? 1u : 0u);
    EXPECT_EQ(events.Named("building_raised").size(), c.built ? 1u : 0u);
}

// In the third case the fiftieth point both completes the plot and brings the giant from 51 to 1;
// completion wins, so no cell appears. The tests are named by index because the descriptions hold
// spaces and commas, which GoogleTest does not allow in names.
INSTANTIATE_TEST_SUITE_P(
    Plots, PayInTest,
    testing::Values(PayIn{"drained to one, then the cell", 10, 50, 0, 9, true, false},
                    PayIn{"rich enough: completes and keeps the rest", 100, 50, 0, 50, false, true},
                    PayIn{"the completing point leaves one but makes no cell", 51, 50, 0, 50, false, true},
                    PayIn{"an earlier game's progress counts", 30, 50, 40, 10, false, true},
                    PayIn{"a giant of one pays nothing", 1, 50, 0, 0, false, false},
                    PayIn{"nor does one of zero", 0, 50, 0, 0, false, false}),
    [](const testing::TestParamInfo<PayIn>& info) { return "Case" + std::to_string(info.index); });

TEST_F(PlotTest, PayingStartsAfterTheWaitAndTakesOnePointPerFrame) {
    MakeCity(40);
    plot = MakePlot("PlotA", 100, kOnPlot);
    // Setting up may already have flushed the store, so flushes are counted from here.
    const int flushes = store.flushes;
    const double t0 = Enter();
    // The last frame before the 0.7 s wait ends. The pay-in already counts as running, but
    // spending has not begun.
    RunUntil(t0, 0.68);
    EXPECT_EQ(plot.zone->currentMoney(), 0);
    EXPECT_FALSE(plot.zone->isSpending());
    EXPECT_TRUE(plot.zone->payInRunning());
    EXPECT_EQ(giant->GetScore(), 40);
    for (int k = 1; k <= 5; ++k) {
        Frames(1);
        EXPECT_EQ(plot.zone->currentMoney(), k);
        EXPECT_EQ(giant->GetScore(), 40 - k);
        // Each point paid takes 0.01 off the size: after five, 4 - 0.05 = 3.95.
        EXPECT_NEAR(giant->transform()->localScale().x, 4 - 0.01f * k, 1e-4f);
        // Every point is durable at once.
        EXPECT_EQ(store.DurableInt("PlotA"), k);
        EXPECT_EQ(store.flushes, flushes + k);
        EXPECT_EQ(plot.received->text, std::to_string(k) + "/100");
        EXPECT_EQ(plot.percent->text, std::to_string(k) + "%");
        EXPECT_NEAR(plot.fill->fillAmount(), k / 100.0f, 1e-6f);
    }
    EXPECT_TRUE(plot.zone->isSpending());
}

TEST_F(PlotTest, LeavingDuringTheWaitPaysNothing) {
    MakeCity(40);
    plot = MakePlot("PlotA", 100, kOnPlot);
    const double t0 = Enter();
    RunUntil(t0, 0.5);
    Leave();
    RunUntil(t0, 2);
    EXPECT_EQ(plot.zone->currentMoney(), 0);
    EXPECT_EQ(giant->GetScore(), 40);
    EXPECT_FALSE(plot.zone->payInRunning());
    EXPECT_EQ(store.DurableInt("PlotA"), 0) << "leaving stores what the plot has";
    EXPECT_TRUE(events.Named("plot_paid").empty());
}

TEST_F(PlotTest, LeavingWhilePayingStopsAtOnceAndANewEntryWaitsAfresh) {
    MakeCity(40);
    plot = MakePlot("PlotA", 100, kOnPlot);
    const double t0 = Enter();
    // Points fall on the frames from 0.70 to 0.88 s, both included, which makes ten.
    RunUntil(t0, 0.7 + 0.02 * 9);  // ten points
    ASSERT_EQ(plot.zone->currentMoney(), 10);
    Leave();
    EXPECT_FALSE(plot.zone->isSpending());
    EXPECT_EQ(plot.zone->currentMoney(), 10);
    EXPECT_EQ(store.DurableInt("PlotA"), 10);
    ASSERT_EQ(events.Named("plot_paid").size(), 1u);
    EXPECT_EQ(events.Named("plot_paid")[0].Int("received"), 10);
    EXPECT_EQ(events.Named("plot_paid")[0].Int("price"), 100);
    EXPECT_EQ(events.Named("plot_paid")[0].Str("plot"), "PlotA");
    Frames(30);
    EXPECT_EQ(giant->GetScore(), 30);

    const double t1 = Enter();
    // The second entry serves the full wait again: still 10 at 0.68 s, and 11 one frame later.
    RunUntil(t1, 0.68);
    EXPECT_EQ(plot.zone->currentMoney(), 10);
    Frames(1);
    EXPECT_EQ(plot.zone->currentMoney(), 11);
}

TEST_F(PlotTest, AFreshEntryWithoutAnExitReplacesTheWaitingPayIn) {
    // A controller that leaves play drops its contacts without an exit; back in play inside the zone it
    // enters again. Two pay-ins side by side would take two points a frame.
    MakeCity(40);
    plot = MakePlot("PlotA", 100, kOnPlot);
    const double t0 = Enter();
    RunUntil(t0, 0.3);
    giant->_characterController->SetEnabled(false);
    Frames(1);
    giant->_characterController->SetEnabled(true);
    Frames(1);
    // About 0.34 s after the first entry. Had the first pay-in survived, it would have taken some
    // 17 points by 0.68 s from here, so the 0 below shows it was dropped.
    const double t1 = eng::Time::time;
    RunUntil(t1, 0.68);
    EXPECT_EQ(plot.zone->currentMoney(), 0) << "the first wait was given up";
    for (int k = 1; k <= 3; ++k) {
        Frames(1);
        EXPECT_EQ(plot.zone->currentMoney(), k);
    }
}

TEST_F(PlotTest, TheBurstAndThePulseComeWithTheFirstPointAndThenEveryThirtyAndFifteen) {
    MakeCity(100);
    // A price of 200 against a score of 100 keeps the plot unfinished and the giant above one
    // through all 61 points.
    plot = MakePlot("PlotA", 200, kOnPlot);
    const int pulses = LightPulses();
    const double t0 = Enter();
    RunUntil(t0, 0.7);  // point 1 (c = 0)
    ASSERT_NE(giant->installedParticle(), nullptr);
    EXPECT_TRUE(giant->installedParticle()->isEmitting());
    EXPECT_EQ(LightPulses(), pulses + 1);
    // Point n comes at 0.7 + 0.02 x (n - 1) s, so ten frames after the first is point 11.
    RunUntil(t0, 0.7 + 0.02 * 10);  // point 11: the burst of point 1 is over
    EXPECT_FALSE(giant->installedParticle()->isEmitting());
    RunUntil(t0, 0.7 + 0.02 * 30);  // point 31
    EXPECT_TRUE(giant->installedParticle()->isEmitting());
    RunUntil(t0, 0.7 + 0.02 * 60);  // point 61
    EXPECT_EQ(plot.zone->currentMoney(), 61);
    EXPECT_EQ(LightPulses(), pulses + 5) << "points 1, 16, 31, 46 and 61";
}

TEST_F(PlotTest, ProgressIsTruncatedAndShowsAHundredOnlyWithTheCompletingPoint) {
    struct Case {
        int curr, max;
        float percent;
    };
    // Fractions are cut, not rounded: 119/120 is 99.17 and gives 99. A price of 0 gives 0 rather
    // than dividing, and overpaying is not capped: 200/120 gives 166.
    for (Case c : {Case{119, 120, 99}, Case{120, 120, 100}, Case{1, 3, 33}, Case{2, 3, 66}, Case{0, 0, 0},
                   Case{5, 0, 0}, Case{200, 120, 166}})
        EXPECT_EQ(game::BuildingControl::GetProcent(c.curr, c.max), c.percent) << c.curr << "/" << c.max;

    // Two points short of the price, so the completing point can be watched frame by frame: 119,
    // then 120, then the building replaces the plot.
    store.SetInt("PlotA", 118);
    MakeCity(20);
    plot = MakePlot("PlotA", 120, kOnPlot);
    const double t0 = Enter();
    RunUntil(t0, 0.7);
    EXPECT_EQ(plot.received->text, "119/120");
    EXPECT_EQ(plot.percent->text, "99%");
    Frames(1);
    EXPECT_EQ(plot.percent->text, "100%");
    EXPECT_FLOAT_EQ(plot.fill->fillAmount(), 1);
    EXPECT_TRUE(plot.parent->activeSelf()) << "shown for a moment at 100";
    EXPECT_FALSE(plot.building->activeSelf());
    Frames(1);
    EXPECT_FALSE(plot.parent->activeSelf());
    EXPECT_TRUE(plot.building->activeSelf());
    EXPECT_EQ(giant->GetScore(), 18);
}

TEST_F(PlotTest, TheStoredAmountIsShownWhenTheCityComesUp) {
    struct Case {
        bool absent;
        int stored, price;
        const char* received;
        const char* percent;
        const char* logged;
    };
    const Case cases[] = {
        {true, 0, 50, "0/50", "0%", "0"},
        {false, 30, 50, "30/50", "60%", "30"},
        {false, -5, 50, "0/50", "0%", "-5"},  // a negative amount reads as 0
    };
    int i = 0;
    for (const Case& c : cases) {
        // A separate key for each case keeps the stored amounts apart. The increment also moves
        // each plot to its own place, at 100, 200 and 300.
        const std::string key = "Plot" + std::to_string(i++);
        if (!c.absent) store.SetInt(key, c.stored);
        // Opened before MakePlot, since the stored amount is logged while the plot comes up. The
        // log has the raw value, so -5 appears there although the label shows 0.
        eng::Log::Capture log;
        Plot p = MakePlot(key, c.price, {100.0f * i, 0, 0});
        EXPECT_EQ(p.received->text, c.received);
        EXPECT_EQ(p.percent->text, c.percent);
        EXPECT_TRUE(p.parent->activeSelf());
        EXPECT_FALSE(p.building->activeSelf());
        EXPECT_EQ(log.Count(c.logged), 1);
        EXPECT_TRUE(p.zone->sound);
    }
}

TEST_F(PlotTest, ABuildingFinishedInAnEarlierGameRisesSilentlyAtTheStart) {
    // Both count as finished because the stored amount reaches the price: 60 of 50, and 0 of 0 for
    // a plot that costs nothing.
    for (auto [key, stored, price] : {std::tuple{"Done", 60, 50}, std::tuple{"Free", 0, 0}}) {
        SCOPED_TRACE(key);
        if (stored) store.SetInt(key, stored);
        Plot p = MakePlot(key, price, {0, 0, 0});
        EXPECT_FALSE(p.parent->activeSelf());
        ASSERT_TRUE(p.building->activeSelf());
        EXPECT_EQ(p.building->transform()->localScale(), Vec3{}) << "it grows in";
        RunFor(0.32f);
        EXPECT_EQ(p.building->transform()->localScale(), (Vec3{2, 2, 2}));
    }
    EXPECT_EQ(Played(game::SoundTypes::BuildHouse), 0);
    // One event for each plot; the loop below reads the third field by position, so it depends on
    // the order in which the event lists its fields.
    ASSERT_EQ(events.Named("building_raised").size(), 2u);
    for (const auto& e : events.Named("building_raised"))
        EXPECT_EQ(std::get<bool>(e.fields[2].second), false) << "not during play";
}

}  // namespace
}  // namespace city_test
