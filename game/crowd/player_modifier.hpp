// The encounter rule and the multiplication of a unit.
//
// When units of two crowds touch, the bigger crowd wins: the smaller crowd's unit shrinks away in
// 0.1 s and goes back to its roster's pool, and the bigger crowd's unit multiplies: it grows, plays
// its split and is replaced by two spare units of its roster (one takes its place in the formation,
// the other joins at the end). Equal crowds do nothing. Both units of a contact run the rule; the
// busy flag and the "still active" test on the shrink make the outcome the same in either order.
#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/crowd/player_parts.hpp"

namespace game {

class PlayerParent;

class PlayerModifier final : public eng::Component {
public:
    /// A crowd of this many units or more does not grow by multiplication.
    static constexpr int kMaxUnits = 700;
    /// How long a unit that lost a contact shrinks before it leaves play.
    static constexpr float kShrinkTime = 0.1f;

    static constexpr int kUpdateGroup = 1;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnDisable() override;

    /// Starts a multiplication; false (and nothing happens) when the unit is busy or inactive.
    bool Multiply();
    /// The add-unit upgrade's multiplication: two new copies of the template, allowed before the match.
    void MultiplyBegin();
    eng::Color GetSkinColor() const { return _skinColor; }
    /// Pops the accessory pieces in from nothing.
    void ShowSkin();
    /// A multiplication of this unit is running.
    bool isTarget() const { return _isTarget; }

    // Set in the scene (unit template).
    eng::Color _skinColor{};
    eng::Ref<PlayerParts> _playerParts;
    /// Where the first of the two new units is placed.
    eng::Ref<eng::Transform> _firstPoint;
    /// Where the second new unit is placed; that one takes this unit's place in the formation.
    eng::Ref<eng::Transform> _secondPoint;
    /// Seconds a whole multiplication takes; the split comes after a third of it.
    float _animationTime = 1.2f;
    /// The skin's accessory pieces.
    std::vector<eng::Ref<eng::GameObject>> _skin;
    /// Whether the pieces move onto the multiply body while the unit multiplies.
    bool _isSkinInBone = false;
    /// For each piece, the node on the multiply body it moves to.
    std::vector<eng::Ref<eng::Transform>> _skinMovePoint;
    /// Multiplications owed to this unit (food eaten while it was busy).
    int score = 0;
    /// The grown scale during a multiplication.
    eng::Vec3 _baseScale{1, 1, 1};

    THRONG_FIELDS(_skinColor, _playerParts, _firstPoint, _secondPoint, _animationTime, _skin, _isSkinInBone,
                  _skinMovePoint, score, _baseScale)

private:
    eng::Task SetUp();
    eng::Task MultiplyBeginCor();
    // Steps shared by both multiplications: busy, multiply looks, growth and accessory move.
    void BeginGrowth(const PlayerParent& roster);
    // Puts the accessory pieces back where the unit template has them, under the body shown outside
    // a multiplication.
    void ReturnSkin();

    // Where an accessory piece sat before it moved onto the multiply body.
    struct SkinHome {
        eng::Ref<eng::Transform> piece;
        eng::Ref<eng::Transform> parent;
        eng::Vec3 localPosition;
        eng::Quat localRotation;
        eng::Vec3 localScale;
    };

    bool _isTarget = false;
    std::vector<SkinHome> _skinHomes;
    eng::Ref<eng::GameObject> _secondUnit;  // N2 while owed multiplications wait for it
};

}  // namespace game
