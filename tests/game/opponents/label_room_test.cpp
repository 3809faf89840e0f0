// A label drawn at the screen's edge finds the nearest place inside the screen that no HUD panel
// and no other label covers.
#include "game/opponents/label_room.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using eng::Rect;
using eng::Vec2;

namespace {

constexpr Rect kScreen{0, 0, 400, 800};

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST(LabelRoom, ALabelMovesTheLeastWayToAPlaceInsideTheScreenAndClearOfEverything) {
    struct Case {
        const char* what;
        Rect label;
        std::vector<Rect> obstacles;
        Vec2 expected;  // exactly, where the way is plain
        bool exact;
    };
    const Rect minimap{260, 600, 120, 80};
    const Case cases[] = {
        {"free where it is", {100, 300, 40, 20}, {minimap}, {0, 0}, true},
        {"half over the top edge", {100, 790, 40, 20}, {}, {0, -10}, true},
        {"past the right edge", {390, 300, 40, 20}, {}, {-30, 0}, true},
        {"on the minimap's lower edge", {300, 595, 40, 20}, {minimap}, {}, false},
        {"inside the minimap, by its right edge", {355, 640, 40, 20}, {minimap}, {}, false},
        {"on another label", {100, 300, 40, 20}, {{105, 302, 40, 20}}, {}, false},
        {"in a corner between two panels",
         {2, 770, 40, 20},
         {{0, 760, 150, 40}, {0, 700, 60, 58}},
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 shift = game::RoomFor(c.label, kScreen, c.obstacles, 0, 0);
        const Rect at{c.label.x + shift.x, c.label.y + shift.y, c.label.width, c.label.height};
        EXPECT_TRUE(at.xMin() >= 0 && at.yMin() >= 0 && at.xMax() <= kScreen.width &&
                    at.yMax() <= kScreen.height)
            << at.x << ", " << at.y;
        for (const Rect& o : c.obstacles) EXPECT_FALSE(Overlap(at, o)) << at.x << ", " << at.y;
        if (c.exact) {
            EXPECT_FLOAT_EQ(shift.x, c.expected.x);
            EXPECT_FLOAT_EQ(shift.y, c.expected.y);
        }
        // Never far: it still points the way its crowd lies.
        EXPECT_LE(std::abs(shift.x), 8 * c.label.height);
        EXPECT_LE(std::abs(shift.y), 8 * c.label.height);
    }
}

TEST(LabelRoom, MarginAndGapKeepItOffTheEdgesAndTheOthers) {
    const Rect other{100, 300, 40, 20};
    const Vec2 shift = game::RoomFor({100, 305, 40, 20}, kScreen, std::vector<Rect>{other}, 8, 6);
    const Rect at{100 + shift.x, 305 + shift.y, 40, 20};
    const Rect wide{other.x - 6, other.y - 6, other.width + 12, other.height + 12};
    EXPECT_FALSE(Overlap(at, wide));
    const Vec2 edge = game::RoomFor({0, 0, 40, 20}, kScreen, {}, 8, 6);
    EXPECT_FLOAT_EQ(edge.x, 8);
    EXPECT_FLOAT_EQ(edge.y, 8);
}

// With no free place near, it takes the least covered one rather than giving up where it stands.
TEST(LabelRoom, WithNoRoomNearItTakesTheLeastCoveredPlace) {
    const Rect label{100, 300, 40, 20};
    const std::vector<Rect> wall{{0, 0, 400, 800}};
    const Vec2 shift = game::RoomFor(label, kScreen, wall, 0, 0);
    EXPECT_FLOAT_EQ(shift.x, 0);
    EXPECT_FLOAT_EQ(shift.y, 0);
    const std::vector<Rect> most{{0, 0, 400, 800 - 10}};  // only a strip at the top is free
    const Vec2 up = game::RoomFor({100, 760, 40, 20}, kScreen, most, 0, 0);
    EXPECT_NEAR(760 + up.y, 780, 0.01f);
}

// A phone's screen at 3x is thousands of pixels across, where overlaps round off by more than a
// fixed tie: the label beside the start panel's speed card must still take the free place next to
// it, not one across the screen that merely rounds to a smaller cover.
TEST(LabelRoom, OnAPhonesScreenTheNearestFreePlaceStillWins) {
    // As a 1170x2532 start panel lays them out: the coin pill, title, name field, two upgrade cards,
    // the play button, the vibration switch, the skins button and two labels placed before.
    const Rect phone{0, 0, 1170, 2532};
    const std::vector<Rect> taken{{782.735779f, 2414.8645f, 358.577942f, 100.401855f},
                                  {-12.6298828f, 2209.27979f, 1195.25977f, 203.194336f},
                                  {202.516846f, 2071.82495f, 764.966309f, 131.478516f},
                                  {155.425079f, 292.838654f, 382.483124f, 358.577972f},
                                  {632.091736f, 292.838654f, 382.483154f, 358.577972f},
                                  {214.469452f, 77.6918182f, 741.061035f, 179.288956f},
                                  {113.54966f, 758.98999f, 155.383789f, 155.383789f},
                                  {835.327271f, 764.966309f, 286.862305f, 143.431152f},
                                  {486.844116f, 1259.81836f, 39.9198227f, 66.7851181f},
                                  {1084.1604f, 1265.68945f, 79.8396454f, 66.7851105f}};
    const Rect label{119.525978f, 510.179382f, 79.8396454f, 66.7851181f};  // half on the speed card
    const Vec2 shift = game::RoomFor(label, phone, taken, 6, 6);
    const Rect at{label.x + shift.x, label.y + shift.y, label.width, label.height};
    for (const Rect& t : taken) EXPECT_FALSE(Overlap(at, t)) << at.x << ", " << at.y;
    EXPECT_LE(std::hypot(shift.x, shift.y), 2 * label.height) << shift.x << ", " << shift.y;
}

// Sliding along an edge, a label keeps the free place it has rather than hopping to one about as
// near each frame; it comes back home once that is free and clearly nearer.
TEST(LabelRoom, AFreePlaceIsKeptUntilAClearlyNearerOneIsFree) {
    const Rect label{100, 300, 40, 20};
    const std::vector<Rect> block{{95, 295, 50, 30}};
    const Vec2 first = game::RoomFor(label, kScreen, block, 0, 0);
    const Vec2 other{-first.x, -first.y};  // the way out on the far side, as far
    EXPECT_FLOAT_EQ(game::RoomFor(label, kScreen, block, 0, 0, other).x, other.x);
    EXPECT_FLOAT_EQ(game::RoomFor(label, kScreen, block, 0, 0, other).y, other.y);
    const Vec2 home = game::RoomFor(label, kScreen, {}, 0, 0, other);
    EXPECT_FLOAT_EQ(home.x, 0);
    EXPECT_FLOAT_EQ(home.y, 0);
}

}  // namespace
