// Steering of an AI crowd: after every frame's updates the crowd's node walks at a constant speed from
// one random wander point to the next inside its border box (the units follow through the formation),
// and the crowd's count label is placed on the screen: over the crowd while it is in view, at the
// screen edge towards it (as seen from the player's crowd) while it is not.
//
// The label's pivot is eased towards the pivot of the side where the line from the player's crowd
// leaves the view, so a label pinned to an edge lies inside the screen; for a crowd in view it is then
// eased back towards the centre. The component also ends its crowd when no unit is left in play.
#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/view/camera.hpp"

namespace game {

class AICrowdMovement : public eng::Component {
public:
    /// A wander point this close (3D distance) is reached and replaced.
    static constexpr float kReachDistance = 3;
    /// Follow rate of the label's pivot, per second.
    static constexpr float kPivotSpeed = 7;
    /// How far past its border box a crowd in view may stand.
    static constexpr float kBorderSlack = 1;

    /// Where the label leans on one view side: the pivot it eases to and its text alignment.
    struct SideLook {
        eng::Vec2 pivot;
        eng::TextAnchor alignment;
    };
    /// The look for a side of FindViewExit (left, right, bottom, top).
    static const SideLook& SideLookOf(int side);

    // Authored settings; content sets them when it builds the scene.
    float _speed = 0;             // world units per second; 0 keeps the crowd where it stands
    float _scoreSpeed = 4;        // label follow rate while the crowd is in view, per second
    float _scorePointSpeed = 16;  // label follow rate while it is out of view, per second
    float _borderZ_1 = -90, _borderZ_2 = 90;
    float _borderX_1 = -90, _borderX_2 = 90;
    eng::Ref<eng::RectTransform> _scoreRect;  // the count label, on a screen-space overlay canvas
    eng::Ref<eng::Transform> _allUnitsMain;   // the roster's node; its children are the units
    eng::Ref<eng::Transform> _mainCrowd;      // the player's crowd node; optional
    eng::Ref<eng::Camera> _camera;            // the arena camera

    /// While set the component does nothing: set by the match controller until the game starts.
    bool _isStopped = true;
    /// Average position of the crowd's active units, refreshed on every running frame.
    eng::Vec3 avaragePos{};

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Colours the label's text (the director passes the crowd's skin colour).
    void ChangeScoreColor(eng::Color colour);
    /// bordx = (lower, upper) x bound, bordZ = (lower, upper) z bound of the border box.
    void SetBorder(eng::Vec2 bordx, eng::Vec2 bordZ);

    /// The wander point the node walks to.
    eng::Vec3 randPos() const { return _randPos; }

    THRONG_FIELDS(_speed, _scoreSpeed, _scorePointSpeed, _borderZ_1, _borderZ_2, _borderX_1, _borderX_2,
                  _scoreRect, _allUnitsMain, _mainCrowd, _camera)

private:
    void SetRandomPos();
    eng::Vec3 AvaragePos();
    /// The point where the line from the player's crowd to this crowd leaves the view, and in
    /// getDistance its distance from the player's crowd (at most the crowd's own distance).
    eng::Vec3 EnemyPointer(float& getDistance);
    /// Removes the label and the crowd's parent object, whichever still exists.
    void EndCrowd();
    eng::Text* ScoreText();
    void MoveLabelTowards(eng::Vec3 world, float rate);

    eng::Vec3 _randPos{};
    eng::Vec2 _pivot{};
    eng::Ref<eng::Text> _scoreText;
};

}  // namespace game
