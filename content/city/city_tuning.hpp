// Every authored number of the city in one readable place.
//
// Layout (world units, y up): the giant starts where the player's crowd won, inside the arena's square
// (-100..100), so the city's old town lies over that square once the arena is switched off. East of it,
// at x 140..324, stands the new town; both are three by three blocks with streets 32 wide between them
// (city_layout.hpp). The east avenue (x 324..360) ends at the ramp, which throws the giant over the city
// wall onto the finish pad at x 410.
#pragma once

#include "engine/core/math.hpp"

namespace content::city {

// The walled area the giant walks in.
inline constexpr float kWest = -110, kEast = 360, kNorth = 110, kSouth = -110;
inline constexpr float kWallHeight = 5, kWallThickness = 2;
// Every walkable surface lies below y 0, where shadows are drawn (just above it), and each layer a
// few centimetres over the one below, so no two fight for the same depth seen from the city camera.
inline constexpr float kFieldsTop = -0.2f, kAsphaltTop = -0.15f, kFinishPavementTop = -0.1f,
                       kPavementTop = -0.06f, kGardenTop = -0.03f;
// A plot's pad stands on the pavement with its floor under the shadows; only its rim reaches over.
inline constexpr float kPlotPadBase = kPavementTop + 0.01f;

// Blocks: the west edges of the columns of the old and the new town, the south edges of the rows
// both share, and the side of a block.
inline constexpr float kOldTownColumns[] = {-92, -20, 52};
inline constexpr float kNewTownColumns[] = {140, 212, 284};
inline constexpr float kBlockRows[] = {-92, -20, 52};
inline constexpr float kBlockSize = 40;
// The fields round the city reach this far (x, z), far past anything the city camera sees.
inline constexpr eng::Vec2 kFieldsMin{-700, -600}, kFieldsMax{950, 600};
// Trees stand this tall; outside the wall they stand this far apart along it.
inline constexpr float kTreeScale = 7;
inline constexpr float kOutsideTreeGap = 30;
// Inhabitants walk round a block this far outside its edge.
inline constexpr float kRouteMargin = 7;

// The giant: walking, its size once grown, its collision capsule (local units), its body's scale.
// Grown, it stands about 15 tall: twice the old town's houses and four times an inhabitant.
inline constexpr float kGiantSpeed = 30;
inline constexpr float kGiantTurnRate = 10;
inline constexpr float kGiantSize = 4;
inline constexpr float kGiantRadius = 0.8f, kGiantHeight = 3.6f;
inline constexpr float kGiantModelScale = 2.6f;

// The cell: a unit of the crowd at this scale, walking at this speed.
inline constexpr float kCellScale = 2.5f;
inline constexpr float kCellSpeed = 22;
inline constexpr float kCellTurnRate = 20;

// Inhabitants: their scale, the seconds per leg of their routes (by route, cycling) and their turn.
inline constexpr float kInhabitantScale = 2.5f;
inline constexpr float kInhabitantTrigger = 0.9f;
inline constexpr float kLegTimes[] = {5, 6, 7};
inline constexpr float kTurnTime = 0.2f;

// The ramp on the east avenue and the finish pad beyond the wall.
inline constexpr eng::Vec3 kRamp{344, 0, 0};
inline constexpr eng::Vec3 kRampSize{16, 5, 16};  // width, height, length along the slope
inline constexpr eng::Vec3 kFinishPad{410, 0, 0};
inline constexpr float kFinishPadSize = 56;
inline constexpr float kFinishHeight = 0.5f;

// The city camera: pitch and follow offset as the transition ends, a slight lag, a narrow lens.
inline constexpr float kCameraFieldOfView = 40;
inline constexpr float kCameraDamping = 0.25f;
inline constexpr int kCameraPriority = 20;

// Plot zones (square, on the street side of their block) and their labels.
inline constexpr float kPlotZoneSize = 14;
inline constexpr float kPlotLabelHeight = 14;

}  // namespace content::city
