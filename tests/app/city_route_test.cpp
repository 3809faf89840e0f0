// The seek bot's way to the ramp, followed step by step from all over the city: it must reach the
// ramp without walking into a building, where a giant would stop and could circle for ever.
#include "app/city_route.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "content/city/city_layout.hpp"
#include "content/city/city_tuning.hpp"

namespace {

namespace city = content::city;

std::vector<city::Footprint> Buildings() {
    std::vector<city::Footprint> out = city::Houses();
    for (const city::PlotPlan& p : city::Plots()) out.push_back(p.building);
    return out;
}

bool Inside(const city::Footprint& f, eng::Vec3 p, float margin) {
    return p.x > f.x0 - margin && p.x < f.x1 + margin && p.z > f.z0 - margin && p.z < f.z1 + margin;
}

TEST(CityRoute, FromAnywhereAGiantCanStandItReachesTheRampWithoutMeetingABuilding) {
    const std::vector<city::Footprint> buildings = Buildings();
    constexpr float kGiantRadius = 2;  // the grown giant's body, rounded up
    int starts = 0;
    for (float x = city::kWest + 4; x < city::kEast - 3; x += 5)
        for (float z = city::kSouth + 4; z < city::kNorth - 3; z += 5) {
            eng::Vec3 at{x, 0, z};
            bool standing = true;
            for (const city::Footprint& f : buildings)
                standing = standing && !Inside(f, at, kGiantRadius + 1);
            if (!standing) continue;
            ++starts;
            bool reached = false;
            for (int step = 0; step < 1500 && !reached; ++step) {
                const eng::Vec3 next = app::NextPointToRamp(at);
                const eng::Vec3 way = next - at;
                at = way.magnitude() <= 1 ? next : at + way.normalized();
                for (const city::Footprint& f : buildings)
                    ASSERT_FALSE(Inside(f, at, kGiantRadius))
                        << "from (" << x << ", " << z << ") into a building at (" << at.x << ", " << at.z
                        << ")";
                reached = std::abs(at.x - city::kRamp.x) < city::kRampSize.z / 2 &&
                          std::abs(at.z - city::kRamp.z) < city::kRampSize.x / 2;
            }
            EXPECT_TRUE(reached) << "from (" << x << ", " << z << ") it got no further than (" << at.x << ", "
                                 << at.z << ")";
        }
    EXPECT_GT(starts, 1000);
}

}  // namespace
