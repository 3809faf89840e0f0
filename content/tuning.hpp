// Every authored number of the arena in one readable place.
#pragma once

#include "engine/core/math.hpp"
#include "engine/view/camera.hpp"

namespace content::tuning {

// Crowds start small and grow on food and contacts.
inline constexpr int kPlayerStartUnits = 8;
inline constexpr int kAiCrowds = 5;

// The challenge grows with the stored level up to this one: the rivals start bigger and roam
// faster, and less food lies on the ground. Levels in between take values on the straight line.
inline constexpr int kHardestLevel = 10;
inline constexpr int kAiStartUnitsFirst[] = {6, 12, 18, 24, 30};
inline constexpr int kAiStartUnitsHardest[] = {24, 38, 52, 67, 82};
inline constexpr float kAiSpeedsFirst[] = {6, 6.5f, 7, 6, 7.5f};
inline constexpr float kAiSpeedsHardest[] = {9, 9.5f, 10, 9, 10.5f};
inline constexpr int kFoodItemsFirst = 300;
inline constexpr int kFoodItemsHardest = 260;
inline constexpr eng::Vec2 kAiLabelSize{200, 70};
inline constexpr float kAiLabelFont = 48;

// Where the crowds stand at the start (the player in the middle).
inline constexpr eng::Vec3 kPlayerStart{0, 0, 0};
inline constexpr eng::Vec3 kAiStarts[] = {
    {-55, 0, 50}, {55, 0, 50}, {-60, 0, -45}, {60, 0, -45}, {0, 0, -70}};

// The square arena: units are held within +-93.5, crowd nodes within the steering border.
inline constexpr float kArenaHalfSize = 100;
inline constexpr float kWallHeight = 3;

// The ground's looks, picked by the play count: grass, sand, ice.
inline constexpr eng::Color kGroundTints[] = {eng::Color::Rgb(120, 196, 120), eng::Color::Rgb(226, 204, 150),
                                              eng::Color::Rgb(170, 205, 235)};

// Units: the trigger sphere and where the two halves of a split land.
inline constexpr float kUnitTriggerRadius = 0.5f;
inline constexpr float kSplitOffset = 0.45f;
// Roster nodes sit this far below the ground so units stand on it at their kept local height 2.
inline constexpr float kRosterDepth = -2;

// Arena camera: the rig looks down on the crowd from behind.
inline constexpr float kCameraPitch = 52;
inline constexpr float kCameraFieldOfView = 60;
inline constexpr float kCameraBlend = 0.6f;  // seconds of glide between the arena and city views

// The minimap's corner of the screen (viewport fractions) and the floating score's box, wide
// enough for "700" at its largest font.
inline constexpr eng::ViewportRect kMinimapRect{0.66f, 0.74f, 0.3f, 0.17f};
// Half the height of the ground the minimap shows, in world units.
inline constexpr float kMinimapHalfSize = 45;
inline constexpr eng::Vec2 kScoreLabelSize{16, 5};

// HUD layout in reference pixels (1080 x 1920 portrait).
inline constexpr float kJoystickRadius = 130;
inline constexpr float kJoystickBaseSize = 300;
inline constexpr float kJoystickKnobSize = 130;

}  // namespace content::tuning
