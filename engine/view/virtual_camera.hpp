// Camera rigs. A VirtualCamera is a node that says where a view should be; the CameraBrain on
// the real Camera's object puts the camera at the live rig's pose after all frame updates.
//
// Following is a transposer with a world-space offset: the rig node goes to the follow target's
// position plus followOffset along the world axes, whatever way the target faces, so turning
// the target never swings the view. Without a LookAt target the rig keeps its node's own
// rotation (set by the scene or by game code); with one it turns its +z towards it.
#pragma once

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class VirtualCamera : public Component {
public:
    /// The rig moves to follow's position + followOffset; none leaves the node where it is.
    Ref<Transform> follow;
    /// When set, the rig turns to face it; otherwise the node's own rotation is the view's.
    Ref<Transform> lookAt;
    /// Offset from the follow target, along the world axes.
    Vec3 followOffset{0, 0, -10};
    /// Per world axis, seconds to close 99% of a gap to the followed position; 0 follows rigidly.
    Vec3 damping{};
    /// Vertical field of view of the lens, in degrees.
    float fieldOfView = 60;
    /// The live rig is the enabled one with the highest priority (ties: the latest enabled).
    int priority = 10;

    /// Moves the rig's node for a frame of dt seconds. The brain calls this every frame.
    void UpdateRig(float dt);
    /// Increases each time a rig is enabled; orders rigs of equal priority.
    uint64_t enableSerial() const { return enableSerial_; }

    void OnEnable() override;
    void OnDisable() override;

    THRONG_FIELDS(follow, lookAt, followOffset, damping, fieldOfView, priority)

private:
    uint64_t enableSerial_ = 0;
    bool snapNext_ = true;  // a rig that just went live jumps to its target
};

/// Places the Camera of its object at the live VirtualCamera's pose and copies its lens. It runs
/// in the later update group so that it sees every target moved in the default group's LateUpdate.
class CameraBrain : public Component {
public:
    /// Seconds to glide from the old view to the new rig when the live rig changes; 0 cuts.
    float blendTime = 0;
    /// Added to the camera's position on top of the rig's pose, for shakes; the rigs never see it.
    Vec3 shake{};

    /// The rig the camera follows now, or null when no rig is enabled.
    VirtualCamera* liveCamera() const { return live_.get(); }
    bool isBlending() const { return blending_; }

    static constexpr int kUpdateGroup = 1;
    void LateUpdate() override;

    THRONG_FIELDS(blendTime)

private:
    VirtualCamera* PickLive();
    Ref<VirtualCamera> live_;
    bool placed_ = false;  // the camera has been put at a rig's pose once
    Vec3 applied_{};       // the shake in the camera's position now
    bool blending_ = false;
    float blendElapsed_ = 0;
    Vec3 fromPosition_{};
    Quat fromRotation_{};
    float fromFieldOfView_ = 60;
};

}  // namespace eng
