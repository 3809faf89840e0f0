/*
 * Moves the crowd's node by the stick while the pointer is held, and does nothing otherwise, so
 * the node keeps its last place and scale on release. Each step eases the scale, then moves, then
 * clamps the position.
 */
#include "game/crowd/crowd_movement_main.hpp"

#include "engine/flow/time.hpp"
#include "engine/io/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/crowd/crowd_control.hpp"

namespace game {

namespace {
// Pressing on the edge squeezes the formation to this fraction of its base width.
constexpr float kBorderSqueeze = 1.5f;
}  // namespace

void CrowdMovementMain::Start() {
    eng::Application::targetFrameRate = 60;
    _crowd = GetComponent<CrowdControl>();
    _newSpeed = _speed;
}

void CrowdMovementMain::Update() {
    eng::Joystick* stick = _joystick.get();
    if (!eng::Input::pointerHeld() || !stick || !stick->gameObject()->activeInHierarchy()) return;

    eng::Transform* node = transform();
    const float dt = eng::Time::deltaTime;
    _direction = eng::Vec3::forward() * stick->Vertical() + eng::Vec3::right() * stick->Horizontal();

    if (_direction.sqrMagnitude() >= 1e-10f) {
        const eng::Vec3 pos = node->position();
        // The closing clamp leaves a pressed node exactly on the border, so the comparisons must
        // include equality to notice it.
        const bool atBorder = pos.x >= _border || pos.x <= -_border || pos.z >= _border || pos.z <= -_border;
        if (CrowdControl* crowd = _crowd.get()) {
            const eng::Vec3 base = crowd->_baseScale;
            // With a base scale of 1, x and z head for 0.67; that is a distance of 0.47, about
            // half a second at _scaleSpeed 1. Height keeps its current scale.
            const eng::Vec3 target =
                atBorder ? eng::Vec3{base.x / kBorderSqueeze, node->localScale().y, base.z / kBorderSqueeze}
                         : base;
            node->SetLocalScale(eng::Vec3::MoveTowards(node->localScale(), target, _scaleSpeed * dt));
        }
        // Dividing by the deflection makes a half-pushed stick as fast as a full one.
        _newSpeed = _speed / _direction.magnitude();
        node->SetPosition(pos + _direction * _newSpeed * dt);
    }

    eng::Vec3 pos = node->position();
    pos.x = eng::Mathf::Clamp(pos.x, -_border, _border);
    pos.z = eng::Mathf::Clamp(pos.z, -_border, _border);
    node->SetPosition(pos);
}

}  // namespace game
