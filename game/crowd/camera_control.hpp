// The arena camera: follows the centre of the player's units from behind and above, carries the
// minimap camera and the floating score canvas along, and zooms out a step per unit gained.
#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/text.hpp"

namespace game {

class CameraControl : public eng::Component {
public:
    // Authored settings; content sets them when it builds the scene.
    eng::Ref<eng::Transform> _allUnitsMain;  // the player's roster node, its children the units
    eng::Ref<eng::Transform> _miniMapCamera;
    eng::Ref<eng::GameObject> _scoreCanvas;  // optional
    eng::Ref<eng::Text> _mainScoreText;
    float _speed = 7;       // follow rate of both cameras, per second
    float _scoreSpeed = 7;  // follow rate of the score canvas, per second

    // Zoom state, changed only by CamearaAdd and CameraRemove.
    float zOffset = -23.75f;
    float yOffset = 29;
    float yOffset_1 = 35;

    /// One unit joined the player's crowd: one zoom-out step, clamped.
    void CamearaAdd();
    /// One unit left the player's crowd: one zoom-in step, clamped.
    void CameraRemove();
    /// Mean world position of the active player units; the camera's own position when there are
    /// none under the roster node (and the score canvas goes); NaN when none of them is active.
    eng::Vec3 AvaragePos();

    void Update() override;
    void LateUpdate() override;

private:
    void Step(float zStep, float yStep, float y1Step, float fontStep);

    THRONG_FIELDS(_allUnitsMain, _miniMapCamera, _scoreCanvas, _mainScoreText, _speed, _scoreSpeed)
};

}  // namespace game
