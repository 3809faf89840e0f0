#include "game/opponents/label_room.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace game {

namespace {
using eng::Rect;
using eng::Vec2;

// Places tried around the label: this many steps of half its height each way, across and up and
// down: far enough to get past a minimap from its middle.
constexpr int kSteps = 16;
constexpr float kOffScreen = 4;
// Covered areas closer than this share of the label's own area count as equal: on a phone's
// screen, thousands of pixels across, the rounding of an overlap alone is bigger than a fixed tie.
constexpr float kTieShare = 1e-4f;

// The grid's places in the order they are tried: nearest first, so the first free one ends the search
// (a label is free where it stands most frames, and then costs one test).
const std::array<std::pair<int, int>, (2 * kSteps + 1) * (2 * kSteps + 1)>& NearestFirst() {
    static const auto order = [] {
        std::array<std::pair<int, int>, (2 * kSteps + 1) * (2 * kSteps + 1)> steps{};
        size_t n = 0;
        for (int i = -kSteps; i <= kSteps; ++i)
            for (int j = -kSteps; j <= kSteps; ++j) steps[n++] = {i, j};
        std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) {
            return a.first * a.first + a.second * a.second < b.first * b.first + b.second * b.second;
        });
        return steps;
    }();
    return order;
}

Rect Moved(const Rect& r, Vec2 by) { return {r.x + by.x, r.y + by.y, r.width, r.height}; }

float Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > 0 && h > 0 ? w * h : 0;
}

// The shift that brings r inside area along each axis (centred when it is the bigger one).
Vec2 IntoArea(const Rect& r, const Rect& area) {
    auto axis = [](float lo, float hi, float areaLo, float areaHi) {
        if (hi - lo > areaHi - areaLo) return (areaLo + areaHi - lo - hi) / 2;
        return std::max(0.0f, areaLo - lo) + std::min(0.0f, areaHi - hi);
    };
    return {axis(r.xMin(), r.xMax(), area.xMin(), area.xMax()),
            axis(r.yMin(), r.yMax(), area.yMin(), area.yMax())};
}
}  // namespace

Vec2 RoomFor(const Rect& label, const Rect& area, std::span<const Rect> obstacles, float margin, float gap,
             std::optional<Vec2> kept) {
    const Rect inner{area.x + margin, area.y + margin, area.width - 2 * margin, area.height - 2 * margin};
    auto coveredAt = [&](Vec2 shift) {
        const Rect at = Moved(label, shift);
        // Off the screen counts as worse than covered: a label under a panel still shows its edge.
        float covered = kOffScreen * std::max(0.0f, at.width * at.height - Overlap(at, inner));
        for (const Rect& o : obstacles)
            covered += Overlap(at, {o.x - gap, o.y - gap, o.width + 2 * gap, o.height + 2 * gap});
        return covered;
    };
    const float tie = kTieShare * label.width * label.height;
    const Vec2 inside = IntoArea(label, inner);
    const float step = std::max(label.height / 2, 1.0f);
    Vec2 best = inside;
    float bestCovered = -1, bestDistance = 0;
    for (const auto& [i, j] : NearestFirst()) {
        const Vec2 offset{step * static_cast<float>(i), step * static_cast<float>(j)};
        const float covered = coveredAt(inside + offset);
        // Places come nearest first, so only a clearly smaller cover may replace the best so far.
        if (bestCovered < 0 || covered < bestCovered - tie) {
            best = inside + offset;
            bestCovered = covered;
            bestDistance = offset.x * offset.x + offset.y * offset.y;
        }
        if (bestCovered <= tie) break;
    }
    // A free place is kept until a free one two steps nearer turns up: two places about as good
    // would otherwise take turns, frame by frame, as the label slides along an edge.
    if (kept && coveredAt(*kept) <= tie) {
        const Vec2 k = *kept - inside;
        if (bestCovered > tie || std::sqrt(bestDistance) > std::sqrt(k.x * k.x + k.y * k.y) - 2 * step)
            best = *kept;
    }
    // However crowded, the label itself stays whole on the screen.
    return best + IntoArea(Moved(label, best), inner);
}

bool InkInBox(const eng::Transform& text, eng::Rect& ink, float& boxWidth) {
    const auto* label = text.GetComponent<eng::Text>();
    const auto* box = text.GetComponent<eng::RectTransform>();
    if (!label || !box || !label->isActiveAndEnabled()) return false;
    const eng::TextLayout layout = label->Layout();
    const eng::Vec2 size = box->size();
    if (layout.lines.empty() || size.x <= 0) return false;
    float left = size.x, right = 0, top = 0, bottom = size.y;
    for (const eng::TextLine& line : layout.lines) {
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
        top = std::max(top, line.top);
        bottom = std::min(bottom, line.top - layout.lineHeight);
    }
    if (right <= left) return false;
    ink = {left, bottom, right - left, top - bottom};
    boxWidth = size.x;
    return true;
}

eng::Rect InkOver(const eng::Rect& ink, float boxWidth, const eng::Rect& pin) {
    const float k = pin.width / boxWidth;
    return {pin.x + ink.x * k, pin.y + ink.y * k, ink.width * k, ink.height * k};
}

bool InkOf(const eng::Transform& text, const eng::Rect& pin, eng::Rect& out) {
    eng::Rect ink;
    float boxWidth = 0;
    if (!InkInBox(text, ink, boxWidth)) return false;
    out = InkOver(ink, boxWidth, pin);
    return true;
}

}  // namespace game
