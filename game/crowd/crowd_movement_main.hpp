// Steering of the player's crowd: moves the crowd's node with the floating joystick at one constant
// speed, keeps it inside the square arena and squeezes the formation while it presses on the edge.
#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/joystick.hpp"

namespace game {

class CrowdControl;

class CrowdMovementMain : public eng::Component {
public:
    // Authored settings; content sets them when it builds the scene.
    eng::Ref<eng::Joystick> _joystick;
    float _border = 95;  // the node's world x and z stay within -_border.._border
    float _speed = 6.5f;
    float _scaleSpeed = 1;  // scale units per second

    /// Sets the node's speed in world units per second (the crowd's speed rules call it).
    void ChangeSpeed(float value) { _speed = value; }
    /// The last direction read from the stick: (horizontal, 0, vertical).
    eng::Vec3 direction() const { return _direction; }

    void Start() override;
    void Update() override;

private:
    eng::Ref<CrowdControl> _crowd;
    eng::Vec3 _direction{};
    float _newSpeed = 0;

    THRONG_FIELDS(_joystick, _border, _speed, _scaleSpeed)
};

}  // namespace game
