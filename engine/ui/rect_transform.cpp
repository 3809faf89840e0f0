/*
 * Turns anchors, pivot, size delta and anchored position into a Transform's local position, and
 * takes moves made on the Transform back into the anchored position. Sizes are worked out on
 * demand by climbing the parent rectangles, while positions are stored and reconciled by Sync.
 * Setters that alter placement sync first, change a field, then call Place. World queries sync the
 * whole chain from the root before they use the Transform.
 */
#include "engine/ui/rect_transform.hpp"

#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace eng {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 XY(Vec3 v) { return {v.x, v.y}; }
// A root overlay canvas sizes and places its own rectangle from the screen.
const Canvas* ScreenCanvasOn(const GameObject* go) {
    const Canvas* c = go->GetComponent<Canvas>();
    return c && c->drivesTransform() ? c : nullptr;
}
}  // namespace

Vec2 RectTransform::pivot() const { return ScreenCanvasOn(gameObject()) ? Vec2{0.5f, 0.5f} : pivot_; }

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Vec2 RectTransform::size() const {
    if (const Canvas* c = ScreenCanvasOn(gameObject())) return c->size();
    // Nothing is cached, so a parent's resize shows at once. A parent 400 wide with anchors 0.25
    // to 0.75 and a size delta of 20 gives 400 * 0.5 + 20 = 220.
    if (RectTransform* p = parentRect()) return Mul(p->size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return sizeDelta_;
}

Rect RectTransform::rect() const {
    Vec2 s = size(), p = pivot();
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

bool RectTransform::AnchorReference(Vec2& out) const {
    RectTransform* p = parentRect();
    // Leaves out untouched, so callers start from zero and the anchored position then equals the
    // local position.
    if (!p || ScreenCanvasOn(gameObject())) return false;
    Vec2 ps = p->size();
    Vec2 along = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    // The parent's local origin is its pivot, not its corner, hence the subtraction. In a parent
    // 200 wide with pivot 0.5, point anchors at 1 give 200 - 100 = 100.
    out = Mul(ps, along) - Mul(ps, p->pivot());
    return true;
}

void RectTransform::Sync() {
    Vec2 local = XY(transform()->localPosition());
    if (synced_ && local == syncedLocal_) {
        Place();
        return;
    }
    // First sync, or the Transform was moved from outside: take its position over.
    Vec2 ref{};
    AnchorReference(ref);
    anchored_ = local - ref;
    syncedLocal_ = local;
    synced_ = true;
}

void RectTransform::Place() {
    Vec2 ref{};
    AnchorReference(ref);
    Vec2 want = ref + anchored_;
    Vec3 local = transform()->localPosition();
    if (want != XY(local)) transform()->SetLocalPosition({want.x, want.y, local.z});
    // Recording the written position keeps the next Sync from mistaking it for an outside move.
    syncedLocal_ = want;
    synced_ = true;
}

// Root first, so every rectangle is placed in a parent already placed.
void RectTransform::SyncFromRoot(Transform* t) {
    if (!t) return;
    SyncFromRoot(t->parent());
    GameObject* object = t->gameObject();
    // The canvas goes first because Refresh may move this same Transform, and Sync must read the
    // result.
    if (Canvas* c = object->GetComponent<Canvas>()) c->Refresh();
    if (RectTransform* r = object->GetComponent<RectTransform>()) r->Sync();
}

void RectTransform::SyncHierarchy() { SyncFromRoot(transform()); }

Vec2 RectTransform::anchoredPosition() {
    Sync();
    return anchored_;
}

Vec2 RectTransform::offsetMin() { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() { return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Takes over a pending Transform move under the old anchors; otherwise Place would overwrite
    // it.
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Place();
}

void RectTransform::SetPivot(Vec2 p) {
    Sync();
    pivot_ = p;
    Place();
}

void RectTransform::SetSizeDelta(Vec2 s) {
    // No Place is needed, as this element's anchor reference doesn't depend on its own size.
    Sync();
    sizeDelta_ = s;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Sync();
    anchored_ = p;
    Place();
}

void RectTransform::SetOffsetMin(Vec2 o) {
    Vec2 shift = o - offsetMin();
    sizeDelta_ -= shift;
    // Keeps the upper-right corner still. With pivot 0.5, size delta 100 and anchored 0, moving
    // the offset from -50 to -30 gives size delta 80 and anchored 10, so the other offset stays
    // 50.
    anchored_ += Mul(shift, Vec2{1, 1} - pivot_);
    Place();
}

void RectTransform::SetOffsetMax(Vec2 o) {
    Vec2 shift = o - offsetMax();
    sizeDelta_ += shift;
    anchored_ += Mul(shift, pivot_);
    Place();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float length) {
    Sync();
    RectTransform* p = parentRect();
    // Without a parent rectangle the span is zero and the length becomes the size delta itself.
    Vec2 span = p ? Mul(p->size(), anchorMax_ - anchorMin_) : Vec2{};
    if (axis == Axis::Horizontal)
        sizeDelta_.x = length - span.x;
    else
        sizeDelta_.y = length - span.y;
}

void RectTransform::GetWorldCorners(Vec3 out[4]) {
    SyncHierarchy();
    Rect r = rect();
    const Transform* t = transform();
    out[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::WorldRect() {
    Vec3 c[4];
    GetWorldCorners(c);
    // Rotation can make any corner the extreme one, so all four are compared.
    Vec2 lo = XY(c[0]), hi = XY(c[0]);
    for (const Vec3& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ContainsPoint(Vec2 world) {
    SyncHierarchy();
    const Transform* t = transform();
    // A control scaled to nothing (popping in) covers no point.
    Vec3 s = t->lossyScale();
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;
    Vec3 local = t->InverseTransformPoint({world.x, world.y, t->position().z});
    return rect().Contains(XY(local));
}

}  // namespace eng
