#include "content/city/city_layout.hpp"

#include <iterator>

#include "content/city/city_tuning.hpp"

namespace content::city {

using eng::Color;
using eng::Vec3;

namespace {

// The new town's houses by block, row by row (south to north), column by column (west to east), in
// block-local units from the block's south-west corner. Blocks holding a plot are empty here.
struct Local {
    float x0, z0, x1, z1, height;
    Color color;
};
const std::vector<Local> kNewTown[3][3] = {
    {{{0, 0, 18, 40, 8, Color::Rgb(232, 150, 110)},
      {22, 0, 40, 18, 11, Color::Rgb(150, 190, 230)},
      {22, 22, 40, 40, 7, Color::Rgb(240, 220, 140)}},
     {},  // the library's plot
     {{0, 0, 40, 16, 7, Color::Rgb(180, 220, 160)},
      {0, 20, 18, 40, 13, Color::Rgb(210, 170, 230)},
      {22, 20, 40, 40, 9, Color::Rgb(240, 180, 180)}}},
    {{},  // the bakery's plot
     {{0, 0, 18, 18, 10, Color::Rgb(160, 200, 220)},
      {22, 0, 40, 18, 14, Color::Rgb(235, 200, 150)},
      {0, 22, 18, 40, 7, Color::Rgb(200, 230, 190)},
      {22, 22, 40, 40, 12, Color::Rgb(225, 160, 200)}},
     {}},  // the stadium's plot
    {{},   // the palace's plot
     {},   // the tower's plot
     {{0, 0, 40, 18, 9, Color::Rgb(245, 210, 120)}, {0, 22, 40, 40, 15, Color::Rgb(170, 180, 230)}}},
};

// The new town's plots: a whole block each, the first tier. Keys and prices as they always were.
struct BlockPlot {
    const char* key;
    int price;
    int column, row;
    char side;
    float height;
    Color color;
};
const BlockPlot kNewTownPlots[] = {
    {"PlotBakery", 20, 0, 1, 'W', 7, Color::Rgb(250, 190, 120)},
    {"PlotLibrary", 45, 1, 0, 'N', 10, Color::Rgb(150, 200, 250)},
    {"PlotTower", 80, 1, 2, 'S', 18, Color::Rgb(190, 160, 240)},
    {"PlotStadium", 120, 2, 1, 'W', 6, Color::Rgb(130, 210, 150)},
    {"PlotPalace", 150, 0, 2, 'W', 13, Color::Rgb(250, 230, 130)},
};

// An old-town block holds four corner lots 16 across round a garden: houses stand on the south-west
// and north-east lots; the other two are plots, whose zones face the street north or south. A north
// zone lies over a west lot and a south zone over an east one, so zones across a street never meet.
constexpr float kLot = 16, kLotMargin = 1;
// The old town's plots, four tiers, cheapest nearest the middle of the square.
struct LotPlot {
    const char* key;
    int price;
    float height;
    Color color;
};
const LotPlot kOldTownPlots[] = {
    {"PlotCafe", 300, 7, Color::Rgb(240, 170, 150)},
    {"PlotFlorist", 345, 6, Color::Rgb(250, 200, 220)},
    {"PlotCinema", 390, 8, Color::Rgb(120, 130, 200)},
    {"PlotPostOffice", 435, 8, Color::Rgb(250, 210, 90)},
    {"PlotGallery", 480, 9, Color::Rgb(230, 230, 230)},
    {"PlotBookshop", 525, 8, Color::Rgb(170, 120, 90)},
    {"PlotMarket", 600, 7, Color::Rgb(140, 200, 120)},
    {"PlotSchool", 675, 10, Color::Rgb(230, 140, 110)},
    {"PlotTheatre", 750, 11, Color::Rgb(200, 90, 110)},
    {"PlotMuseum", 825, 10, Color::Rgb(210, 200, 170)},
    {"PlotHotel", 900, 14, Color::Rgb(110, 170, 210)},
    {"PlotSpa", 975, 8, Color::Rgb(150, 220, 210)},
    {"PlotConcertHall", 1050, 12, Color::Rgb(180, 150, 220)},
    {"PlotTownHall", 1200, 15, Color::Rgb(240, 200, 150)},
    {"PlotObservatory", 1350, 16, Color::Rgb(200, 210, 240)},
    {"PlotCastle", 1500, 18, Color::Rgb(190, 190, 200)},
    {"PlotCathedral", 1650, 20, Color::Rgb(245, 235, 215)},
    {"PlotSkyscraper", 1800, 24, Color::Rgb(120, 180, 230)},
};
// Old-town blocks (column, row) in the order their lots take the plots above.
constexpr int kOldTownOrder[][2] = {{1, 1}, {0, 1}, {2, 1}, {1, 0}, {1, 2}, {0, 0}, {2, 0}, {0, 2}, {2, 2}};
// The old town's houses, low: the giant stands twice as tall.
constexpr float kOldHouseHeights[] = {6, 8, 7, 9, 5.5f, 7.5f, 6.5f};
const Color kOldHouseColors[] = {Color::Rgb(236, 170, 130), Color::Rgb(170, 200, 235),
                                 Color::Rgb(240, 225, 160), Color::Rgb(200, 225, 180),
                                 Color::Rgb(225, 180, 210), Color::Rgb(245, 200, 170)};

Footprint Lot(float blockX, float blockZ, int lx, int lz, float height, Color color) {
    const float x0 = blockX + lx * (kBlockSize - kLot) + kLotMargin;
    const float z0 = blockZ + lz * (kBlockSize - kLot) + kLotMargin;
    return {x0, z0, x0 + kLot - 2 * kLotMargin, z0 + kLot - 2 * kLotMargin, height, color};
}

}  // namespace

std::vector<Footprint> Blocks() {
    std::vector<Footprint> out;
    for (float z : kBlockRows) {
        for (float x : kOldTownColumns)
            out.push_back({x, z, x + kBlockSize, z + kBlockSize, 0, Color::white()});
        for (float x : kNewTownColumns)
            out.push_back({x, z, x + kBlockSize, z + kBlockSize, 0, Color::white()});
    }
    return out;
}

std::vector<Footprint> Houses() {
    std::vector<Footprint> out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (const Local& f : kNewTown[r][c]) {
                const float x = kNewTownColumns[c], z = kBlockRows[r];
                out.push_back({x + f.x0, z + f.z0, x + f.x1, z + f.z1, f.height, f.color});
            }
    int n = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int lot = 0; lot < 2; ++lot, ++n)
                out.push_back(Lot(kOldTownColumns[c], kBlockRows[r], lot, lot,
                                  kOldHouseHeights[n % std::size(kOldHouseHeights)],
                                  kOldHouseColors[n % std::size(kOldHouseColors)]));
    return out;
}

std::vector<PlotPlan> Plots() {
    std::vector<PlotPlan> out;
    for (const BlockPlot& p : kNewTownPlots) {
        const float x = kNewTownColumns[p.column], z = kBlockRows[p.row];
        out.push_back({p.key,
                       p.price,
                       {x + 2, z + 2, x + kBlockSize - 2, z + kBlockSize - 2, p.height, p.color},
                       p.side});
    }
    size_t i = 0;
    for (const auto& block : kOldTownOrder) {
        const float x = kOldTownColumns[block[0]], z = kBlockRows[block[1]];
        for (int lot = 0; lot < 2 && i < std::size(kOldTownPlots); ++lot, ++i) {
            const LotPlot& p = kOldTownPlots[i];
            // The north-west lot faces north, the south-east lot south.
            out.push_back({p.key, p.price, Lot(x, z, lot, 1 - lot, p.height, p.color), lot == 0 ? 'N' : 'S'});
        }
    }
    return out;
}

std::vector<std::vector<Vec3>> InhabitantRoutes() {
    std::vector<std::vector<Vec3>> out;
    // Four walkers round every block, two each way, setting out from all four corners.
    for (const Footprint& b : Blocks()) {
        const float x0 = b.x0 - kRouteMargin, x1 = b.x1 + kRouteMargin;
        const float z0 = b.z0 - kRouteMargin, z1 = b.z1 + kRouteMargin;
        out.push_back({{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}});
        out.push_back({{x1, 0, z1}, {x1, 0, z0}, {x0, 0, z0}, {x0, 0, z1}});
        out.push_back({{x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, {x0, 0, z0}});
        out.push_back({{x0, 0, z1}, {x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}});
    }
    // Up and down the avenue between the two towns.
    out.push_back({{106, 0, -100}, {126, 0, -100}, {126, 0, 100}, {106, 0, 100}});
    out.push_back({{126, 0, 100}, {126, 0, -100}, {106, 0, -100}, {106, 0, 100}});
    return out;
}

std::vector<Vec3> Trees() {
    // Round the old town's edge, and one in every old-town garden.
    std::vector<Vec3> out = {{-101, 0, -101}, {-101, 0, -36}, {-101, 0, 36}, {-101, 0, 101},
                             {-36, 0, 102},   {36, 0, 102},   {101, 0, 101}, {-36, 0, -102},
                             {36, 0, -102},   {101, 0, -101}, {122, 0, -60}, {122, 0, 50}};
    for (float z : kBlockRows)
        for (float x : kOldTownColumns) out.push_back({x + kBlockSize / 2, 0, z + kBlockSize / 2});
    return out;
}

std::vector<Vec3> OutsideTrees() {
    // Two staggered rows along the north and south walls and one down the west wall: the camera
    // looks well past a wall it walks along, onto the fields.
    std::vector<Vec3> out;
    for (float x = kWest - 20; x <= kEast + 100; x += kOutsideTreeGap)
        for (float side : {-1.0f, 1.0f}) {
            out.push_back({x, 0, side * (kNorth + 16)});
            out.push_back({x + kOutsideTreeGap / 2, 0, side * (kNorth + 42)});
            out.push_back({x, 0, side * (kNorth + 75)});
        }
    for (float z = kSouth; z <= kNorth; z += kOutsideTreeGap) {
        out.push_back({kWest - 16, 0, z});
        out.push_back({kWest - 42, 0, z + kOutsideTreeGap / 2});
    }
    return out;
}

}  // namespace content::city
