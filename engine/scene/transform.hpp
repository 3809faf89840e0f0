// Parent/child node with local pose and cached world pose.
#pragma once

#include <cstring>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class Transform : public Component {
public:
    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local pose.
    void SetParent(Transform* p, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
    const std::vector<Transform*>& children() const { return children_; }
    /// Direct child by name, or null.
    Transform* Find(const std::string& name) const;
    void SetSiblingIndex(int i);
    bool IsChildOf(const Transform* ancestor) const;

    Vec3 localPosition() const { return localPos_; }
    Quat localRotation() const { return localRot_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRot_.eulerAngles(); }
    // Inline, as thousands of units set their poses every frame: a call would pass the quaternion
    // through memory. Setting what is already there leaves the world poses below valid.
    void SetLocalPosition(Vec3 p) {
        if (Same(p, localPos_)) return;
        localPos_ = p;
        MarkDirty();
    }
    void SetLocalRotation(Quat q) {
        q = q.normalized();
        if (Same(q, localRot_)) return;
        localRot_ = q;
        MarkDirty();
    }
    void SetLocalScale(Vec3 s) {
        if (Same(s, localScale_)) return;
        localScale_ = s;
        MarkDirty();
    }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

    Vec3 position() const {
        RefreshWorld();
        return worldPos_;
    }
    Quat rotation() const {
        RefreshWorld();
        return worldRot_;
    }
    /// World scale as the product of the local scales (no skew).
    Vec3 lossyScale() const {
        RefreshWorld();
        return worldScale_;
    }
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }
    void SetRotation(Quat q) {
        if (parent_) {
            parent_->RefreshWorld();
            if (!parent_->translationOnly_) q = Quat::Inverse(parent_->worldRot_) * q;
        }
        SetLocalRotation(q);
    }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    void SetPositionAndRotation(Vec3 p, Quat q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 TransformPoint(Vec3 local) const {
        RefreshWorld();
        return translationOnly_ ? worldPos_ + local : RotatedScaledPoint(local);
    }
    Vec3 InverseTransformPoint(Vec3 world) const {
        RefreshWorld();
        return translationOnly_ ? world - worldPos_ : RotatedScaledLocalPoint(world);
    }
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Quat::Inverse(rotation()) * world; }
    /// Turns +z towards target (world position).
    void LookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    THRONG_FIELDS()

private:
    friend class Scene;
    friend class GameObject;
    void MarkDirty() {
        if (!dirty_) MarkSubtreeDirty();  // descendants of a dirty node are dirty already
    }
    void MarkSubtreeDirty();
    // Bit for bit, so that -0 replaces 0 as it would without the check.
    template <class T>
    static bool Same(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    void RefreshWorld() const {
        if (dirty_) Recompute();
    }
    void Recompute() const;
    // The point conversions when the world pose is more than a translation; thousands of units
    // convert through plain translations every frame, inline.
    Vec3 RotatedScaledPoint(Vec3 local) const;
    Vec3 RotatedScaledLocalPoint(Vec3 world) const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localScale_{1, 1, 1};
    mutable bool dirty_ = true;
    // Some node below has a valid world pose: only then does marking this one dirty visit the
    // children. Refreshing a node sets its parent's.
    mutable bool cleanBelow_ = false;
    mutable Vec3 worldPos_{};
    mutable Quat worldRot_{};
    mutable Vec3 worldScale_{1, 1, 1};
    // World pose is a plain translation (no rotation, unit scale): rosters and crowd roots are,
    // and thousands of units convert through them every frame.
    mutable bool translationOnly_ = true;
};

}  // namespace eng
