// A crowd's roster: the node its unit objects live under, the two lists that map a unit's name to
// its components, and the pool of spare inactive units that multiplication draws from.
//
// A unit is named with its index in movementCsList and modifiersCsList (decimal); the roster is named
// with its index in GameManager::instance->playerParentCsList. Entries are never removed, so names
// stay valid for the life of the scene.
#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "game/crowd/rating_board.hpp"
#include "game/services/kill_manager.hpp"

namespace game {

class CrowdControl;
class PLayerMovement;
class PlayerModifier;

class PlayerParent final : public eng::Component {
public:
    /// Spare units each pool fill adds.
    static constexpr int kPoolSize = 1200;

    static constexpr int kUpdateGroup = 1;
    void Start() override;
    void OnDestroy() override;

    /// Binds the roster to crowd and registers its active child units with the crowd and the lists.
    /// The first binding takes the base scale from the first child unit.
    /// An AI roster (any tag but "MainUnits") also fills its pool and may multiply from now on.
    void AddAllChildsToList(CrowdControl* crowd);
    /// Fills the pool of spare units. The player's roster gets no fill when its crowd starts: the
    /// crowd's first StartGame calls this (a fixture may call it directly, once).
    void SetAllUnits();
    /// Spare units the pool can still hand out: those made and given back, and those it makes as
    /// they are drawn.
    int SpareCount() const;
    /// Brings the first two spare units into play as children of this roster at pos_1 and pos_2
    /// with rotation rot. False (nothing changes) when the pool holds fewer than two.
    bool SetUnits(eng::Vec3 pos_1, eng::Vec3 pos_2, eng::Quat rot, eng::GameObject*& f, eng::GameObject*& g);
    /// Takes g out of play: deactivates it and appends it to the pool.
    void AddUnit(eng::GameObject* g);
    /// Moves the kill counter, when the roster has one; false when it has none.
    bool AddKill(int value, int maxValue);
    /// The contact filter group of this roster's units: unique per roster and negative, so it never
    /// meets a group chosen elsewhere.
    int unitFilterGroup() const { return -static_cast<int>(handle().index); }

    // Set in the scene.
    eng::Ref<KillManager> _killManager;
    eng::Ref<RatingBoard> _uIFunctions;
    /// The normal scale of a unit of this roster.
    eng::Vec3 _baseScale{1, 1, 1};
    /// The units' own speed; each unit takes it when it starts.
    float _baseSpeed = 9;
    /// While false the roster's units do not multiply on contact or when eating.
    bool _gameStarted = false;

    // Runtime state.
    /// The crowd this roster serves; set by AddAllChildsToList.
    eng::Ref<CrowdControl> _crowdControl;
    /// Holder of the pool's units, made by the pool fill.
    eng::Ref<eng::GameObject> mainParent;
    /// The pool's units made so far: inactive spare units, taken from the front.
    std::vector<eng::Ref<eng::GameObject>> _allCreatedUnits;
    /// Index = unit name.
    std::vector<eng::Ref<PlayerModifier>> modifiersCsList;
    /// Index = unit name.
    std::vector<eng::Ref<PLayerMovement>> movementCsList;
    /// The local height every unit keeps under the roster's node.
    const float _startYPos = 2;

    THRONG_FIELDS(_killManager, _uIFunctions, _baseScale, _baseSpeed, _gameStarted)

private:
    eng::Task FillPool();
    void ChangeUnitSpeed();
    /// Makes up to count of the spares still owed, each under the holder.
    void MakeSpares(size_t count);

    // Spares owed by the fills and not made yet, the template they are copies of, and how many
    // spares at the front of _allCreatedUnits are fresh (never in play).
    int _sparesToMake = 0;
    eng::Ref<eng::GameObject> _spareTemplate;
    size_t _freshSpares = 0;
};

}  // namespace game
