#include "app/city_route.hpp"

#include <cmath>
#include <vector>

#include "content/city/city_layout.hpp"
#include "content/city/city_tuning.hpp"

namespace app {

namespace {

namespace city = content::city;

// A giant keeps this far inside a street's edges, and this far from the buildings it passes.
constexpr float kClearance = 5, kBodyClearance = 2.5f;

struct Span {
    float lo, hi;
    float mid() const { return (lo + hi) / 2; }
    bool Holds(float v) const { return v >= lo + kClearance && v <= hi - kClearance; }
};

// The streets across one axis: the gaps between the blocks' edges (sorted) and the walls.
template <size_t N>
std::vector<Span> Streets(const float (&edges)[N], float wallLo, float wallHi) {
    std::vector<Span> out;
    float lo = wallLo;
    for (float edge : edges) {
        out.push_back({lo, edge});
        lo = edge + city::kBlockSize;
    }
    out.push_back({lo, wallHi});
    return out;
}

constexpr float kColumns[] = {city::kOldTownColumns[0], city::kOldTownColumns[1], city::kOldTownColumns[2],
                              city::kNewTownColumns[0], city::kNewTownColumns[1], city::kNewTownColumns[2]};

const std::vector<Span>& NorthSouthStreets() {
    static const std::vector<Span> streets = Streets(kColumns, city::kWest, city::kEast);
    return streets;
}

const std::vector<Span>& EastWestStreets() {
    static const std::vector<Span> streets = Streets(city::kBlockRows, city::kSouth, city::kNorth);
    return streets;
}

const Span* StreetHolding(const std::vector<Span>& streets, float v) {
    for (const Span& s : streets)
        if (s.Holds(v)) return &s;
    return nullptr;
}

const Span& NearestStreet(const std::vector<Span>& streets, float v) {
    const Span* best = &streets.front();
    for (const Span& s : streets)
        if (std::abs(s.mid() - v) < std::abs(best->mid() - v)) best = &s;
    return *best;
}

// Every footprint a building may stand on: the houses and every plot's building, raised or not.
const std::vector<city::Footprint>& Buildings() {
    static const std::vector<city::Footprint> all = [] {
        std::vector<city::Footprint> out = city::Houses();
        for (const city::PlotPlan& p : city::Plots()) out.push_back(p.building);
        return out;
    }();
    return all;
}

// No building comes within a giant's body of the straight way from a to b.
bool Clear(eng::Vec3 a, eng::Vec3 b) {
    const float length = eng::Vec2{b.x - a.x, b.z - a.z}.magnitude();
    const int steps = static_cast<int>(length) + 1;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float x = a.x + (b.x - a.x) * t, z = a.z + (b.z - a.z) * t;
        for (const city::Footprint& f : Buildings())
            if (x > f.x0 - kBodyClearance && x < f.x1 + kBodyClearance && z > f.z0 - kBodyClearance &&
                z < f.z1 + kBodyClearance)
                return false;
    }
    return true;
}

// The streets' middles nearest v on either side, those there are.
std::vector<float> Sides(const std::vector<Span>& streets, float v) {
    const Span *below = nullptr, *above = nullptr;
    for (const Span& s : streets) {
        if (s.mid() <= v && (!below || s.mid() > below->mid())) below = &s;
        if (s.mid() > v && (!above || s.mid() < above->mid())) above = &s;
    }
    std::vector<float> out;
    for (const Span* s : {below, above})
        if (s) out.push_back(s->mid());
    return out;
}

// Among a block's buildings: straight out to the street on one of its four sides, the shortest
// clear way (the nearest way when none is clear: the bot's sidestep gets it round what is in it).
eng::Vec3 OutOfBlock(eng::Vec3 at) {
    std::vector<eng::Vec3> exits;
    for (float x : Sides(NorthSouthStreets(), at.x)) exits.push_back({x, 0, at.z});
    for (float z : Sides(EastWestStreets(), at.z)) exits.push_back({at.x, 0, z});
    const eng::Vec3 *clear = nullptr, *nearest = nullptr;
    for (const eng::Vec3& e : exits) {
        const float length = (e - at).magnitude();
        if (!nearest || length < (*nearest - at).magnitude()) nearest = &e;
        if (Clear(at, e) && (!clear || length < (*clear - at).magnitude())) clear = &e;
    }
    return clear ? *clear : *nearest;
}

}  // namespace

eng::Vec3 NextPointToRamp(eng::Vec3 at) {
    const Span& avenue = NorthSouthStreets().back();  // the east avenue, where the ramp stands
    if (avenue.Holds(at.x)) return city::kRamp;
    if (const Span* row = StreetHolding(EastWestStreets(), at.z)) return {avenue.mid(), 0, row->mid()};
    if (const Span* column = StreetHolding(NorthSouthStreets(), at.x))
        return {column->mid(), 0, NearestStreet(EastWestStreets(), at.z).mid()};
    return OutOfBlock(at);
}

}  // namespace app
