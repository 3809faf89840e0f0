// Procedural motion of a body from its animator: the renderer's stand-in for authored clips.
//
// A walk cycle (limb swing with a bob twice per loop) plays for walkers (controller "walk",
// whose playback speed alone says how fast) and whenever "Walk" or "Run" is set; other bodies
// breathe. Bodies face +z. "Sag" leans the body into a right turn, "Cep" into a left one.
// "Multiply" squashes and stretches it; "Jump" stretches it with the limbs still. Everything
// follows the animator's phase, so a disabled animator (its phase held) freezes the pose.
//
// The pose turns the animator's object about its origin, and every renderer on that object or
// below it with it (a unit's body, head and hat move as one).
#pragma once

#include "engine/render/affine.hpp"
#include "engine/view/animator.hpp"

namespace eng {

struct BodyPose {
    /// Swing angle of the limbs, radians (the mesh says which way each limb turns).
    float limbSwing = 0;
    /// Lift of the body, in its own units.
    float bob = 0;
    /// Roll about the body's forward axis in degrees; positive tips it to its right side.
    float lean = 0;
    /// Squash and stretch, in the body's own axes.
    Vec3 scale{1, 1, 1};

    /// The pose as a matrix applied in the body's own space (before its world transform).
    Affine matrix() const;
    bool still() const { return bob == 0 && lean == 0 && scale == Vec3{1, 1, 1}; }
};

/// The pose an animator's state and phase call for.
BodyPose PoseFor(const Animator& animator);

}  // namespace eng
