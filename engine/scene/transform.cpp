/*
 * Keeps a cached world pose for each node and recomputes it only when it is read after a change.
 * Marking a node dirty spreads down to its descendants; a read climbs through dirty ancestors and
 * refreshes from the top. SetParent and SetSiblingIndex keep the parent pointers and child lists
 * in step, and SetParent also tells the scene when the active state may have changed.
 */
#include "engine/scene/transform.hpp"

#include <algorithm>

#include "engine/core/check.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

void Transform::MarkSubtreeDirty() {
    dirty_ = true;
    // With no valid pose below there is nothing to invalidate, so repeated moves of a parent whose
    // children were not read cost no walk.
    if (!cleanBelow_) return;
    cleanBelow_ = false;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::Recompute() const {
    if (parent_) {
        // The parent must be valid first, as its world pose and translationOnly_ are used below.
        parent_->RefreshWorld();
        if (parent_->translationOnly_) {
            worldRot_ = localRot_;
            worldScale_ = localScale_;
            worldPos_ = parent_->worldPos_ + localPos_;
        } else {
            worldRot_ = parent_->worldRot_ * localRot_;
            worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
            // A parent at x 10 with scale 2 and no rotation puts a child with local x 3 at 10 + 2
            // * 3 = 16.
            worldPos_ =
                parent_->worldPos_ + parent_->worldRot_ * Vec3::Scale(parent_->worldScale_, localPos_);
        }
    } else {
        worldRot_ = localRot_;
        worldScale_ = localScale_;
        worldPos_ = localPos_;
    }
    translationOnly_ = worldRot_ == Quat::identity() && worldScale_ == Vec3::one();
    dirty_ = false;
    // Without this, a later change to the parent would skip this node and leave its world pose
    // stale.
    if (parent_) parent_->cleanBelow_ = true;
}

// A pose has most often just been written by Recompute: GCC's vectorised loads straddle its stores
// and wait for them to reach the cache, where loads of one float each are served from the stores.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-slp-vectorize")))
#endif
Vec3 Transform::RotatedScaledPoint(Vec3 local) const {
    return worldPos_ + worldRot_ * Vec3::Scale(worldScale_, local);
}

Vec3 Transform::RotatedScaledLocalPoint(Vec3 world) const {
    Vec3 v = Quat::Inverse(worldRot_) * (world - worldPos_);
    // An axis scaled to zero cannot be inverted and yields 0 instead of infinity.
    auto inv = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
    return {v.x * inv(worldScale_.x), v.y * inv(worldScale_.y), v.z * inv(worldScale_.z)};
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation is kept.
    if (d.sqrMagnitude() > 1e-12f) SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    if (!THRONG_CHECK(!p || !p->IsChildOf(this),
                      gameObject()->name + " cannot become a child of its own descendant"))
        return;
    // The world pose is read before the parent changes, since afterwards it would be computed
    // through the new one.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    bool wasActive = gameObject()->activeInHierarchy();
    parent_ = p;
    if (p) p->children_.push_back(this);
    gameObject()->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        if (p) {
            Vec3 ps = p->lossyScale();
            auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
            // World scale 6 under a parent of scale 2 becomes local scale 3.
            localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
            localRot_ = (Quat::Inverse(p->rotation()) * wr).normalized();
            localPos_ = p->InverseTransformPoint(wp);
        } else {
            localScale_ = ws;
            localRot_ = wr;
            localPos_ = wp;
        }
    }
    // MarkDirty returns early on a dirty node, so the flag is cleared to make sure the descendants
    // are reached.
    dirty_ = false;
    MarkDirty();
    gameObject()->scene().OnParentChanged(gameObject(), wasActive);
}

Transform* Transform::Find(const std::string& n) const {
    for (Transform* c : children_)
        if (c->gameObject()->name == n) return c;
    return nullptr;
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // The size is taken after removal, so with three siblings an index of 9 becomes 2, the last
    // place.
    i = std::clamp(i, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + i, this);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

}  // namespace eng
