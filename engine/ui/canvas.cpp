/*
 * Fits root overlay canvases to the screen, lays out the rectangles below a canvas and lists what
 * to draw. Enabling a canvas registers it with the scene and places it; LateUpdate then repeats
 * the placing and syncs the rectangles. Drawing order comes in two levels: overlay canvases sorted
 * across the scene, then graphics in tree order within one canvas.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/io/input.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

namespace {
// An inactive object cuts off its whole subtree. Checking activeSelf is enough because the caller
// has already checked the ancestors.
void CollectGraphics(const GameObject* go, std::vector<Graphic*>& out) {
    if (!go->activeSelf()) return;
    for (auto& c : go->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) out.push_back(g);
    for (Transform* child : go->transform()->children()) CollectGraphics(child->gameObject(), out);
}

}  // namespace

// Parents first, so each element lays out in its parent's settled rectangle.
void Canvas::SyncBelow(GameObject* go) {
    if (!go->activeSelf()) return;
    if (auto* r = go->GetComponent<RectTransform>()) r->Sync();
    for (Transform* child : go->transform()->children()) SyncBelow(child->gameObject());
}

Vec2 Canvas::pixelSize() const {
    return pixelOverride_.x > 0 && pixelOverride_.y > 0 ? pixelOverride_ : Input::screenSize();
}

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale > 0 ? constantScale : 1.0f;
    Vec2 px = pixelSize();
    // A non-positive size has no usable logarithm below, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || px.x <= 0 || px.y <= 0) return 1.0f;
    // Blending the two ratios in log space keeps halving and doubling symmetric.
    float w = std::log2(px.x / referenceResolution.x), h = std::log2(px.y / referenceResolution.y);
    // A 2160x960 screen against 1080x1920 gives w = 1 and h = -1; a match of 0.5 blends them to 0,
    // a scale of 1.
    return std::exp2(Mathf::Lerp(w, h, matchWidthOrHeight));
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform()->parent();
    // The search starts at the parent object, so the canvas doesn't find itself.
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

bool Canvas::drivesTransform() const {
    return renderMode == RenderMode::ScreenSpaceOverlay && isRootCanvas();
}

void Canvas::Refresh() {
    if (!drivesTransform()) return;
    Transform* t = transform();
    Vec2 px = pixelSize();
    float s = scaleFactor();
    // An overlay covers the screen wherever its object hangs.
    Vec3 centre{px.x * 0.5f, px.y * 0.5f, 0};
    // Each setter marks the whole subtree dirty, so unchanged values aren't written.
    if (t->position() != centre) t->SetPosition(centre);
    if (t->localScale() != Vec3{s, s, s}) t->SetLocalScale({s, s, s});
    if (t->localRotation() != Quat::identity()) t->SetLocalRotation(Quat::identity());
}

void Canvas::RefreshLayout() {
    Refresh();
    SyncBelow(gameObject());
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    if (gameObject()->activeInHierarchy()) CollectGraphics(gameObject(), out);
    return out;
}

std::vector<Canvas*> Canvas::OverlayCanvasesInDrawOrder(Scene& scene) {
    std::vector<Canvas*> out;
    for (Canvas* c : scene.registry<Canvas>().items())
        if (c->drivesTransform()) out.push_back(c);
    // The registry's order shifts on removal; handles give ties an order that doesn't.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // Orders 0, 0, 5 with handles 7, 3, 1 come out as handles 3, 7, 1.
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->handle() < b->handle();
    });
    return out;
}

void Canvas::Awake() {
    // A canvas is a rectangle its children lay out in.
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

// Refreshing here places a root overlay without waiting for its first LateUpdate.
void Canvas::OnEnable() {
    scene().registry<Canvas>().Add(this);
    Refresh();
}

void Canvas::OnDisable() { scene().registry<Canvas>().Remove(this); }

}  // namespace eng
