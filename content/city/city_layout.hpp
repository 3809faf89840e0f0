// The city's plan in world units: its blocks, the houses standing on them, the building plots with
// the buildings they raise, and the inhabitants' routes.
//
// Two districts of three by three blocks, 40 across with streets 32 wide between them: the old town
// over the arena's square, where the giant starts among small houses and empty lots, and the new
// town east of it. The streets line up, so an avenue runs through both at z = -36 and z = 36.
#pragma once

#include <vector>

#include "engine/core/math.hpp"

namespace content::city {

/// A rectangle on the ground (x0 < x1, z0 < z1), with a height and colour where something stands.
struct Footprint {
    float x0, z0, x1, z1, height;
    eng::Color color;
};

/// A building plot. The key is the plot parent's name, under which the store keeps the points paid
/// in: keys and prices of plots a store may already know never change, so what was raised stays.
struct PlotPlan {
    const char* key;
    int price;
    Footprint building;
    char side;  // the building's side the zone lies on: W(est), N(orth) or S(outh)
};

/// Every block's ground, both districts.
std::vector<Footprint> Blocks();
/// The houses standing from the start.
std::vector<Footprint> Houses();
/// The plots, cheapest first: five tiers of rising prices.
std::vector<PlotPlan> Plots();
/// Routes (closed loops of world points) the inhabitants walk, one inhabitant each.
std::vector<std::vector<eng::Vec3>> InhabitantRoutes();
/// Where the trees stand: scenery the giant walks through.
std::vector<eng::Vec3> Trees();
/// Trees on the fields outside the city wall.
std::vector<eng::Vec3> OutsideTrees();

}  // namespace content::city
