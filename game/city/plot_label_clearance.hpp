// Keeps the plots' labels readable beside the giant: a plot label that the giant's own count would
// cover on the screen rises, eased, along the camera's up until the two stand apart, and settles back
// once the giant walks on. It moves only the labels' nodes; what they show stays the plots' own.
#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/view/camera.hpp"

namespace game {

/// The screen rectangle (pixels) that bounds a world-space rectangle as camera sees it.
eng::Rect ScreenBounds(eng::RectTransform& rect, const eng::Camera& camera);

class PlotLabelClearance : public eng::Component {
public:
    /// After the giant and the camera have moved in the same frame.
    static constexpr int kUpdateGroup = 1;
    /// Follow rates of a label towards its lift, per second: it rises out of the way at once and
    /// settles back slowly.
    static constexpr float kRiseSpeed = 40, kSettleSpeed = 5;
    /// Lifts tried, in steps of `_step` world units, before a label gives up rising.
    static constexpr int kMaxSteps = 16;

    // Set in the scene.
    /// The giant's count backing; the labels keep clear of it.
    eng::Ref<eng::RectTransform> _giantLabel;
    /// Each plot label's backing: its parent node is what rises.
    std::vector<eng::Ref<eng::RectTransform>> _labels;
    eng::Ref<eng::Camera> _camera;
    /// World units per lift step, and the screen pixels kept between a label and the giant's count.
    float _step = 1.5f;
    float _gap = 12;

    void Start() override;
    void LateUpdate() override;

    THRONG_FIELDS(_giantLabel, _labels, _camera, _step, _gap)

private:
    std::vector<eng::Vec3> homes_;  // each label node's authored local position
    std::vector<float> lifts_;      // each label's eased lift, in world units
};

}  // namespace game
