/*
 * Each frame this gathers the screen rectangles to avoid, then walks the labels in order, asks
 * RoomFor for a place for each one's letters and eases the text towards it. A placed label joins
 * the obstacles, so earlier labels win over later ones. The ink, the chosen shift and the eased
 * shift are kept by label index for the next frame.
 */
#include "game/opponents/score_label_layout.hpp"

#include "engine/core/math.hpp"
#include "engine/flow/time.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/opponents/label_room.hpp"

namespace game {

void ScoreLabelLayout::LateUpdate() {
    eng::RectTransform* area = _area.get();
    if (!area) return;
    const eng::Rect screen = area->WorldRect();
    std::vector<eng::Rect>& taken = taken_;
    taken.clear();
    for (auto& ref : _panels)
        if (eng::RectTransform* panel = ref.get())
            if (panel->gameObject()->activeInHierarchy()) taken.push_back(panel->WorldRect());
    for (auto& ref : _insets)
        if (const eng::Camera* inset = ref.get())
            if (inset->isActiveAndEnabled()) {
                const auto r = inset->pixelRect();
                taken.push_back({r[0], r[1], r[2], r[3]});
            }

    // A new slot starts with a zero shift and no kept place.
    shifts_.resize(_labels.size());
    places_.resize(_labels.size());
    inks_.resize(_labels.size());
    // At 60 frames per second this is 18 / 60 = 0.3 of the remaining way; the clamp stops a long
    // frame from overshooting the target.
    const float rate = eng::Mathf::Clamp01(kShiftSpeed * eng::Time::deltaTime);
    for (size_t i = 0; i < _labels.size(); ++i) {
        eng::RectTransform* label = _labels[i].get();
        if (!label || !label->gameObject()->activeInHierarchy() || label->transform()->childCount() == 0)
            continue;
        eng::Transform* text = label->transform()->GetChild(0);
        const auto* letters = text->GetComponent<eng::Text>();
        const auto* box = text->GetComponent<eng::RectTransform>();
        if (!letters || !box || !letters->isActiveAndEnabled()) continue;
        Ink& known = inks_[i];
        // The steering turns a label's alignment to the side it is pinned to, so that is part of it too.
        if (known.text != letters->text || known.size != box->size() || known.fontSize != letters->fontSize ||
            known.alignment != letters->alignment) {
            known.text = letters->text;
            known.size = box->size();
            known.fontSize = letters->fontSize;
            known.alignment = letters->alignment;
            known.shows = InkInBox(*text, known.box, known.boxWidth);
        }
        if (!known.shows) continue;
        const eng::Rect pin = label->WorldRect();
        // The cached box is in the text's own units, so a moved pin needs only this scaling: a
        // 200-unit box on a 100-pixel pin turns 40 units into 20 pixels.
        const eng::Rect ink = InkOver(known.box, known.boxWidth, pin);
        // The kept place is last frame's target, not the eased shift, which may still be crossing
        // an obstacle.
        const eng::Vec2 target = RoomFor(ink, screen, taken, _margin, _gap, places_[i]);
        places_[i] = target;
        shifts_[i] = shifts_[i] + (target - shifts_[i]) * rate;
        const eng::Vec2 centre = pin.center() + shifts_[i];
        text->SetPosition({centre.x, centre.y, label->transform()->position().z});
        // Later labels keep clear of where this one is headed.
        taken.push_back({ink.x + target.x, ink.y + target.y, ink.width, ink.height});
    }
}

}  // namespace game
