// Draws the AI crowds' count labels where they can be read: each label's text is shifted, eased,
// off the HUD's panels, off the minimap, off the labels before it and inside the screen. The labels'
// own rectangles stay where the crowds' steering puts them; only their text child moves.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/view/camera.hpp"

namespace game {

class ScoreLabelLayout : public eng::Component {
public:
    /// After the steering has placed the labels in the same frame.
    static constexpr int kUpdateGroup = 1;
    /// Follow rate of a text towards its shifted place, per second.
    static constexpr float kShiftSpeed = 18;

    // Set in the scene.
    /// The labels as the steering places them; the first child of each carries the text drawn.
    std::vector<eng::Ref<eng::RectTransform>> _labels;
    /// The screen the labels must stay inside.
    eng::Ref<eng::RectTransform> _area;
    /// HUD panels kept clear while they are shown.
    std::vector<eng::Ref<eng::RectTransform>> _panels;
    /// Cameras drawn as insets (the minimap) kept clear while they are on.
    std::vector<eng::Ref<eng::Camera>> _insets;
    /// Space kept from the screen's edges and between a label and anything else, in screen pixels.
    float _margin = 6;
    float _gap = 6;

    void LateUpdate() override;

    THRONG_FIELDS(_labels, _area, _panels, _insets, _margin, _gap)

private:
    // Where a label's letters fall in its box, laid out again only when what it shows changes.
    struct Ink {
        std::string text;
        eng::Vec2 size{};
        float fontSize = 0;
        eng::TextAnchor alignment{};
        bool shows = false;
        eng::Rect box{};
        float boxWidth = 0;
    };

    std::vector<eng::Vec2> shifts_;                 // the eased shift of each label's text
    std::vector<std::optional<eng::Vec2>> places_;  // the shift each label's text is headed for
    std::vector<Ink> inks_;
    std::vector<eng::Rect> taken_;  // kept from frame to frame, so the layout allocates nothing
};

}  // namespace game
