/*
 * Keeps plot labels from overlapping the giant's count on the screen by raising each label's
 * parent node along the camera's up. Start records the nodes' local positions and zero lifts,
 * indexed like the label list. LateUpdate then measures the giant's rectangle once, searches a
 * lift for each visible label and eases towards it. The search really moves the node and measures
 * again, so the node has to be placed once more at the eased lift afterwards.
 */
#include "game/city/plot_label_clearance.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/math.hpp"
#include "engine/flow/time.hpp"
#include "engine/scene/game_object.hpp"

namespace game {

namespace {
// Strict comparisons: rectangles that merely share an edge count as apart.
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
}  // namespace

eng::Rect ScreenBounds(eng::RectTransform& rect, const eng::Camera& camera) {
    eng::Vec3 corners[4];
    rect.GetWorldCorners(corners);
    // Starts inside out, so the first corner sets both bounds.
    eng::Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    eng::Vec2 hi{-lo.x, -lo.y};
    for (const eng::Vec3& c : corners) {
        const eng::Vec3 p = camera.WorldToScreenPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return eng::Rect::MinMax(lo, hi);
}

void PlotLabelClearance::Start() {
    homes_.clear();
    for (auto& ref : _labels) {
        eng::Transform* node = ref ? ref->transform()->parent() : nullptr;
        // A missing label still gets an entry, which keeps homes_ and _labels on the same index.
        homes_.push_back(node ? node->localPosition() : eng::Vec3{});
    }
    lifts_.assign(_labels.size(), 0);
}

void PlotLabelClearance::LateUpdate() {
    eng::RectTransform* giant = _giantLabel.get();
    const eng::Camera* camera = _camera.get();
    // A label list resized after Start no longer matches homes_, so nothing moves then.
    if (!giant || !camera || homes_.size() != _labels.size()) return;
    const bool giantShown = giant->gameObject()->activeInHierarchy();
    eng::Rect keepOut = ScreenBounds(*giant, *camera);
    keepOut = {keepOut.x - _gap, keepOut.y - _gap, keepOut.width + 2 * _gap, keepOut.height + 2 * _gap};
    const eng::Vec3 up = camera->transform()->up();
    for (size_t i = 0; i < _labels.size(); ++i) {
        eng::RectTransform* label = _labels[i].get();
        eng::Transform* node = label ? label->transform()->parent() : nullptr;
        if (!node || !label->gameObject()->activeInHierarchy()) continue;
        // Each lift is tried from the label's home, the lowest clear one taken.
        float target = 0;
        if (giantShown) {
            // With a step of 1.5 this tries 0, 1.5, 3 and so on up to 24; if none is clear, the
            // target stays at 24.
            for (int k = 0; k <= kMaxSteps; ++k) {
                target = _step * static_cast<float>(k);
                node->SetPosition(node->parent()->TransformPoint(homes_[i]) + up * target);
                if (!Overlap(ScreenBounds(*label, *camera), keepOut)) break;
            }
        }
        const float speed = target > lifts_[i] ? kRiseSpeed : kSettleSpeed;
        // At 60 frames per second a rising label covers about two thirds of the remaining way per
        // frame, a settling one about a twelfth. The clamp stops a long frame from overshooting.
        lifts_[i] += (target - lifts_[i]) * eng::Mathf::Clamp01(speed * eng::Time::deltaTime);
        node->SetPosition(node->parent()->TransformPoint(homes_[i]) + up * lifts_[i]);
    }
}

}  // namespace game
