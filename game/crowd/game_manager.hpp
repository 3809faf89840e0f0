// The one registry of the arena's crowd rosters. A roster's name is its index here, so a unit finds
// its own roster, and the roster of any unit it touches, from its parent node's name.
#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace eng {
class Transform;
}

namespace game {

class PlayerParent;

class GameManager : public eng::Component {
public:
    /// The registry of the running scene; false once its object is gone, so it never outlives a load.
    static inline eng::Ref<GameManager> instance;

    /// The rosters in registration order; index = roster name. Entries are never removed.
    std::vector<eng::Ref<PlayerParent>> playerParentCsList;

    void Awake() override;
    void OnDestroy() override;

    /// The roster whose index is the name of me (a unit's parent node); null when the name is no
    /// registered index or that roster is gone.
    PlayerParent* GetPlayerParent(const eng::Transform* me) const;

    THRONG_FIELDS()
};

}  // namespace game
