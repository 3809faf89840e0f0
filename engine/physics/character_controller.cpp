/*
 * Moves an upright capsule through the scene in short substeps. Move first collects the solids
 * near the whole path, then after each substep stops at the ground plane and pushes the capsule
 * out of what it overlaps, gathering contact flags. Grounding is settled at the final position,
 * and only then is the transform written.
 */
#include "engine/physics/character_controller.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

namespace {

// Bounds the cost of a move: at radius 0.5, substeps stay within 0.25 for motions up to 16 units
// and grow longer beyond that.
constexpr int kMaxSubsteps = 64;
constexpr int kResolveRounds = 4;
// Compared with a unit normal's y, this puts the limit at about 45.6 degrees from level.
constexpr float kFloorNormal = 0.7f;  // steeper surfaces are sides

// The segment runs along world y, so the object's rotation never tilts the capsule.
WorldShape Standing(Vec3 centre, float halfSegment, float radius) {
    Vec3 d{0, halfSegment, 0};
    return WorldShape::Capsule(centre - d, centre + d, radius);
}

uint32_t FlagOf(Vec3 normal) {
    if (normal.y > kFloorNormal) return CollisionFlags::Below;
    if (normal.y < -kFloorNormal) return CollisionFlags::Above;
    return CollisionFlags::Sides;
}

}  // namespace

WorldShape CharacterController::worldShape() const {
    const Transform* t = transform();
    Vec3 s = t->lossyScale();
    float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.z));
    // Height 2 and radius 0.5 at scale 1 give 0.5; a height below the diameter clamps to 0,
    // leaving a sphere.
    float half = std::max(0.0f, height_ * std::fabs(s.y) * 0.5f - r);
    return Standing(t->TransformPoint(center_), half, r);
}

uint32_t CharacterController::Move(Vec3 motion) {
    // Cleared before the activity test, so a controller out of play reports no contacts and no
    // ground.
    flags_ = CollisionFlags::None;
    grounded_ = false;
    if (!isActiveAndEnabled()) return flags_;
    const WorldShape start = worldShape();
    const float r = start.radius, half = start.halfSegment.y;

    // Solids the sweep can reach.
    Aabb from = start.bounds(), sweep = from;
    // The box grows only towards the motion, plus the skin on all sides so that the grounding
    // probe below finds its surfaces in the list.
    sweep.min = Vec3(std::min(from.min.x, from.min.x + motion.x), std::min(from.min.y, from.min.y + motion.y),
                     std::min(from.min.z, from.min.z + motion.z)) -
                Vec3::one() * skinWidth_;
    sweep.max = Vec3(std::max(from.max.x, from.max.x + motion.x), std::max(from.max.y, from.max.y + motion.y),
                     std::max(from.max.z, from.max.z + motion.z)) +
                Vec3::one() * skinWidth_;
    solids_.clear();
    for (Collider* c : scene().registry<Collider>().items()) {
        if (c == this || c->isTrigger() || c->gameObject() == gameObject()) continue;
        // Shapes are captured once, so solids count as still for the whole move.
        WorldShape shape = c->worldShape();
        if (shape.bounds().Overlaps(sweep)) solids_.push_back(shape);
    }

    // Substeps shorter than half the radius, so that nothing thinner than that is tunnelled;
    // after each, push out of every solid met. Pushing along the contact normal keeps the part
    // of the motion along the surface: the capsule slides.
    float length = motion.magnitude();
    // Motion 1 at radius 0.5 takes 4 steps. The small floor avoids dividing by a zero radius, and
    // the minimum of 1 lets even a zero motion resolve overlaps.
    int steps = std::clamp(static_cast<int>(std::ceil(length / std::max(r * 0.5f, 1e-4f))), 1, kMaxSubsteps);
    Vec3 step = motion / static_cast<float>(steps);
    Vec3 pos = start.center;
    for (int s = 0; s < steps; ++s) {
        float bottomBefore = pos.y - half - r;
        pos += step;
        float bottom = pos.y - half - r;
        // Only a crossing from above is caught, so a capsule already under the plane is not
        // lifted; the tolerance absorbs rounding from an earlier landing.
        if (step.y < 0 && bottomBefore >= -1e-5f && bottom < 0) {
            pos.y -= bottom;  // the ground plane stops a descent
            flags_ |= CollisionFlags::Below;
        }
        // A push out of one solid can lead into another, so rounds repeat until one finds no
        // overlap or the limit is reached.
        for (int round = 0; round < kResolveRounds; ++round) {
            bool pushed = false;
            for (const WorldShape& solid : solids_) {
                Vec3 n;
                float depth;
                if (!Penetration(Standing(pos, half, r), solid, n, depth)) continue;
                pos += n * depth;
                flags_ |= FlagOf(n);
                pushed = true;
            }
            if (!pushed) break;
        }
    }

    float bottom = pos.y - half - r;
    // Resting within the skin of y = 0 counts as grounded without adding Below to the flags.
    grounded_ = (flags_ & CollisionFlags::Below) || std::fabs(bottom) <= skinWidth_;
    if (!grounded_) {
        // Tests a copy lowered by the skin width; this affects grounding alone, not position or
        // flags.
        WorldShape probe = Standing(pos - Vec3(0, skinWidth_, 0), half, r);
        for (const WorldShape& solid : solids_) {
            Vec3 n;
            float depth;
            if (Penetration(probe, solid, n, depth) && n.y > kFloorNormal) {
                grounded_ = true;
                break;
            }
        }
    }
    Transform* t = transform();
    // Applies the capsule's displacement, since pos is its centre and may be offset from the
    // transform's position.
    t->SetPosition(t->position() + (pos - start.center));
    return flags_;
}

}  // namespace eng
