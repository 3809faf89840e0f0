// A screen-edge arrow: while its look target lies beyond the edge of the camera's view, as seen from
// the player's character, the arrow is shown; while the target is in view it is hidden. Either way it
// is turned every frame towards the target's place on the screen. The arrow's own place is authored.
#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/view/camera.hpp"

namespace game {

class TargetPointer : public eng::Component {
public:
    // Authored settings; content sets them when it builds the scene.
    eng::Ref<eng::RectTransform> _target;  // the arrow, on a screen-space canvas; its graphic points along +x
    eng::Ref<eng::Transform> _lookTarget;  // what the arrow points at
    eng::Ref<eng::Transform> _mainCharacter;  // the view test is made from here
    eng::Ref<eng::Camera> _camera;

    void LateUpdate() override { EnemyPointer(); }
    /// Hides the arrow; it stays hidden while the component is off.
    void OnDisable() override;

    /// Shows or hides the arrow by the edge test and turns it towards the target.
    void EnemyPointer();

    THRONG_FIELDS(_target, _lookTarget, _mainCharacter, _camera)

private:
    /// Turns the arrow about the screen's depth axis so that its +x points at the screen position pos.
    void LookForPos(eng::Vec3 pos);
};

}  // namespace game
