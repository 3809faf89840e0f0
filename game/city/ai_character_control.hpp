// One inhabitant of the city: walks its closed route between authored points, carries a small score
// (2 to 9) on a label, and is eaten by the first giant or cell that touches it. The giant takes its
// score; the cell re-forms into the giant on the inhabitant's spot with that score.
#pragma once

#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/view/animator.hpp"
#include "engine/view/mesh_renderer.hpp"

namespace game {

class CityAIControl;

class AICharacterControl : public eng::Component {
public:
    /// Scores are drawn from kMinScore to kMaxScore, both included.
    static constexpr int kMinScore = 2, kMaxScore = 9;
    /// The eater's bounce and the inhabitant's shrink.
    static constexpr float kBounceTime = 0.1f, kBounceBackTime = 0.05f, kShrinkTime = 0.15f;
    static constexpr float kShrunkScale = 0.1f;
    /// Telemetry event.
    static constexpr const char* kEatenEvent = "inhabitant_eaten";

    void OnEnable() override;
    void LateUpdate() override;
    void OnTriggerEnter(eng::Collider* other) override;

    int GetScore() const { return _score; }
    /// Gives the body renderer mat; none leaves the authored one.
    void ChangeMaterial(const eng::Material* mat);
    void SetParentComponent(CityAIControl* c);

    bool isKilled() const { return _isKilled; }
    /// Eaten or gone: no longer in the city.
    bool gone() const { return _isKilled || !gameObject()->activeInHierarchy(); }
    CityAIControl* cityAIControl() const;

    // ---- authored ----
    /// The route, walked in list order and over again.
    std::vector<eng::Ref<eng::Transform>> _points;
    /// Boolean parameter "Walk".
    eng::Ref<eng::Animator> _animator;
    eng::Ref<eng::MeshRenderer> _renderer;
    eng::Ref<eng::Transform> _scoreBack;
    eng::Ref<eng::Text> _scoreText;
    /// Seconds to turn towards the next point.
    float _rotationTime = 0.2f;
    /// Seconds to walk to the next point, whatever its distance.
    float _pointDestinationTime = 3;

    THRONG_FIELDS(_points, _animator, _renderer, _scoreBack, _scoreText, _rotationTime, _pointDestinationTime)

private:
    eng::Task MoveCharacter();
    eng::Task KillYourself(eng::Ref<eng::Transform> eater);

    int _score = 0;
    eng::Ref<CityAIControl> _cityAIControl;
    bool _isKilled = false;
    bool _wasEnabled = false;
};

}  // namespace game
