// One crowd of the arena: its ring formation around the crowd's node, the ordered list of its units
// (unit i walks to point i), the unit count the rest of the game reads, the speed rules and the unit
// template (the current skin) every new unit is copied from.
//
// The formation points are children of mainChild, so they move, turn and scale with the crowd's node,
// which a steering component moves in the default update group before this one moves the units.
// Points are laid out ahead in ring layers and only added, never removed, so unit i keeps point i.
#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/text.hpp"
#include "game/crowd/camera_control.hpp"
#include "game/crowd/player_parent.hpp"

namespace game {

class CrowdMovementMain;
class PLayerMovement;

class CrowdControl : public eng::Component {
public:
    /// Ring layers laid out when the crowd starts.
    static constexpr int kStartLayers = 10;
    /// From this many units on, the units' walk animation is frozen.
    static constexpr int kAnimatedUnitLimit = 60;
    /// The count speed rules act at multiples of this, up to kSpeedRuleMaxCount.
    static constexpr int kSpeedRuleStep = 15;
    static constexpr int kSpeedRuleMaxCount = 115;

    static constexpr int kUpdateGroup = 1;
    void Start() override;
    void Update() override;

    /// The crowd's size as every other part reads it.
    int UnitCount() const { return unitCountMax; }
    /// The unit template (current skin); don't keep the pointer.
    eng::GameObject* GetUnitTemplate() const { return _unitTest.get(); }
    /// New template g: the roster's base scale becomes g's scale; units on the field keep their look
    /// until SetUnit.
    void ChangeSKin(eng::GameObject* g);
    /// The template's skin colour (white without a template).
    eng::Color GetUnitColor() const;
    /// Rebuilds every current unit from the current template, each at its formation point; a unit in
    /// the middle of a split is left to finish it.
    void SetUnit();
    /// Names every unit with its index in allUnits.
    void SetUnitNames();
    /// The add-unit upgrade: the unit nearest to the first free point multiplies.
    void AddNewUnitToScene();
    /// Appends a unit (count +1); the player's crowd speeds up at 15, 30, ... 105 units.
    void AddUnitToList(PLayerMovement* unit);
    /// Removes the unit at index i (count -1); the player's crowd slows down when it falls from 15,
    /// 30, ... 105 units. An index outside the list does nothing.
    void RemoveUnitFromList(int i);
    bool UnitInList(const PLayerMovement* p) const;
    /// Index of mov in allUnits, -1 if absent.
    int GetUnitIndex(const PLayerMovement* mov) const;
    /// Puts s in the place (and at the formation point) of f; the count stays.
    void ChangeUnit(const PLayerMovement* f, PLayerMovement* s);
    /// The per-frame formation step: every unit walks to its point; inactive units leave the list; an
    /// empty crowd destroys its parent object.
    void MoveUnits();
    /// Allows this crowd's units to multiply; the first call fills the player's pool of spare units.
    void StartGame();
    /// Base speed = value clamped to [_minSpeed, _maxSpeed]; the player's steering takes value itself.
    void SetUnitSpeed(float value);
    /// Base speed += value (clamped); the player's steering takes the new base speed.
    void AddUnitSpeed(float value);
    /// Sets the template's own unit speed (copies start with their roster's speed regardless).
    void ChangeUnitTemplateSpeed(float value);
    float GetSpeed() const { return _baseSpeed; }
    /// The speed handed to units near their point this frame (measured while the node moves).
    float unitSpeed() const { return _unitSpeed; }

    // Set in the scene.
    eng::Ref<PlayerParent> _playerParent;
    /// Its children are the formation points.
    eng::Ref<eng::Transform> mainChild;
    /// The unit template; replaced by ChangeSKin.
    eng::Ref<eng::GameObject> _unitTest;
    eng::Ref<eng::Text> _scoreText;
    eng::Ref<CameraControl> _cameraControl;
    /// Frequency of the noise that jitters the points, 0..1.
    float _noise = 1;
    /// Factor on every generated point position.
    float Spread = 1;
    /// Points of the next layer, over all its rings.
    int _amount = 10;
    /// Radius of the next layer's innermost ring.
    float _radius = 2;
    /// Extra radius per point index within a ring (a spiral).
    float _radiusGrowthMultiplier = 0;
    /// Full turns the points of one ring span.
    float _rotations = 1;
    /// Rings per layer.
    int _rings = 1;
    /// Radius step between the rings of one layer.
    float _ringOffset = 1;
    /// Radians added to every point of an odd ring.
    float _nthOffset = 0;
    /// Speed step of the unit-count speed rule.
    float _addSpeed = 0.3f;
    /// Lowest count at which the speed rule raises the speed.
    int _unitCountForSpeed = 15;

    THRONG_FIELDS(_playerParent, mainChild, _unitTest, _scoreText, _cameraControl, _noise, Spread, _amount,
                  _radius, _radiusGrowthMultiplier, _rotations, _rings, _ringOffset, _nthOffset, _addSpeed,
                  _unitCountForSpeed)

public:
    // Runtime state.
    /// The units in formation order.
    std::vector<eng::Ref<PLayerMovement>> allUnits;
    /// The formation points; point i belongs to unit i.
    std::vector<eng::Ref<eng::Transform>> allPoints;
    /// The crowd's unit count; always the length of allUnits.
    int unitCountMax = 0;
    /// The crowd node's local scale at start (set by this crowd only).
    eng::Vec3 _baseScale{1, 1, 1};

private:
    void MakeCircle();
    void SetPoints(eng::Vec3 pos);
    eng::Vec3 GetNoise(eng::Vec3 pos) const;
    eng::Task CheckSpeed();
    // Base speed after a count rule fired: the roster, the steering and every active unit take it.
    void SpreadBaseSpeed();
    void ShowScore();

    eng::Ref<CrowdMovementMain> _crowdMovement;
    float _unitSpeed = 6.5f;
    float _baseSpeed = 6.5f;
    const float _radiusAddSize = 1;
    const int _amountAddSize = 6;
    const float _maxSpeed = 15;
    const float _minSpeed = 7;
    int _shownCount = -1;  // the count the score text shows, so it is formatted only on change
};

/// The start-units level ("UnitCount"), 1 when absent, held to what a crowd holds.
int ReadStartUnits();

}  // namespace game
