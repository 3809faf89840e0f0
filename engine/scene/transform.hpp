// Parent/child node with local pose and cached world pose.
#pragma once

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
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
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
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    void SetPositionAndRotation(Vec3 p, Quat q);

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
    void MarkDirty();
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
