/*
 * Moves camera rigs and puts the real camera at the best one's pose. Rigs list themselves in the
 * scene's registry while enabled; once a frame CameraBrain::LateUpdate moves them all, picks the
 * live one, blends if the choice has changed, and adds the shake last. The rigs must move before
 * the pose is read, or the view would trail its target by a frame.
 */
#include "engine/view/virtual_camera.hpp"

#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/view/camera.hpp"

namespace eng {

namespace {
// Shared by all rigs and raised before use, so the first serial is 1 and 0 means never enabled.
uint64_t& EnableCounter() {
    static uint64_t counter = 0;
    return counter;
}

/// The part of a gap closed in dt when 99% of it closes in dampTime (frame-rate independent).
float Damped(float gap, float dampTime, float dt) {
    if (dampTime <= 0.0f) return gap;
    constexpr float kLogResidual = -4.6051702f;  // ln(0.01)
    // With dampTime 1, a step of 0.5 leaves a tenth of the gap and a second one a hundredth, the
    // same as a single step of 1.
    return gap * (1.0f - std::exp(kLogResidual / dampTime * dt));
}

/// Ease in and out over [0, 1].
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

// ---- VirtualCamera ------------------------------------------------------------------------

void VirtualCamera::OnEnable() {
    enableSerial_ = ++EnableCounter();
    snapNext_ = true;
    scene().registry<VirtualCamera>().Add(this);
}

void VirtualCamera::OnDisable() { scene().registry<VirtualCamera>().Remove(this); }

void VirtualCamera::UpdateRig(float dt) {
    Transform* node = transform();
    if (Transform* target = follow.get()) {
        Vec3 want = target->position() + followOffset;
        Vec3 pos = node->position();
        if (snapNext_) {
            pos = want;
        } else {
            Vec3 gap = want - pos;
            pos += Vec3{Damped(gap.x, damping.x, dt), Damped(gap.y, damping.y, dt),
                        Damped(gap.z, damping.z, dt)};
        }
        node->SetPosition(pos);
        // Cleared only once a target was followed, so a rig enabled without one still jumps when
        // it gets one.
        snapNext_ = false;
    }
    if (Transform* aim = lookAt.get()) {
        // Aims from the position just set above. A target on the rig's own spot gives no
        // direction, so the old rotation stays.
        Vec3 dir = aim->position() - node->position();
        if (dir.sqrMagnitude() > 1e-10f) node->SetRotation(Quat::LookRotation(dir));
    }
}

// ---- CameraBrain --------------------------------------------------------------------------

VirtualCamera* CameraBrain::PickLive() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : scene().registry<VirtualCamera>().items()) {
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->enableSerial() > best->enableSerial()))
            best = v;
    }
    return best;
}

void CameraBrain::LateUpdate() {
    float dt = Time::deltaTime;
    // Rigs that are not live move too, so a blend or cut to one finds it already at its target.
    for (VirtualCamera* v : scene().registry<VirtualCamera>().items()) v->UpdateRig(dt);

    VirtualCamera* next = PickLive();
    if (!next) {  // no rig: the camera stays where it is
        // placed_ stays set, so a rig enabled later can still be glided to from here.
        live_ = nullptr;
        blending_ = false;
        return;
    }
    Transform* self = transform();
    Camera* cam = GetComponent<Camera>();
    if (next != live_.get()) {
        // The first rig ever taken is cut to; later changes glide when a blend time is set.
        live_ = Ref<VirtualCamera>(next);
        blending_ = blendTime > 0 && placed_;
        blendElapsed_ = 0;
        // The shake of the last frame is taken out, or it would be blended in and then added
        // again. A change in mid-blend starts from the pose reached so far.
        fromPosition_ = self->position() - applied_;
        fromRotation_ = self->rotation();
        fromFieldOfView_ = cam ? cam->fieldOfView : next->fieldOfView;
    }

    Vec3 pos = next->transform()->position();
    Quat rot = next->transform()->rotation();
    float fov = next->fieldOfView;
    if (blending_) {
        blendElapsed_ += dt;
        // The end of the blend is the new rig's pose of this frame, so a moving rig is met without
        // a jump. A quarter of the way through the time, t is about 0.16.
        float t = Smooth(Mathf::Clamp01(blendElapsed_ / blendTime));
        pos = Vec3::Lerp(fromPosition_, pos, t);
        rot = Quat::Slerp(fromRotation_, rot, t);
        fov = Mathf::Lerp(fromFieldOfView_, fov, t);
        if (blendElapsed_ >= blendTime) blending_ = false;
    }
    self->SetPositionAndRotation(pos + shake, rot);
    applied_ = shake;
    placed_ = true;
    if (cam) cam->fieldOfView = fov;
}

}  // namespace eng
