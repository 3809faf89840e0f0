// The AI director: when the scene starts it gives every AI crowd a different random skin (the crowd
// takes the skin's name, its label the skin's colour), and from then on, every 3 s, it holds each AI
// crowd that has grown beyond 44 units to a fixed narrower border box: the first two AI crowds towards
// the (-90, -90) corner of the arena, the other three towards the (90, 90) corner.
#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/opponents/ai_crowd_movement.hpp"

namespace game {

class AIManager : public eng::Component {
public:
    /// Seconds between two border passes.
    static constexpr float kBorderCheckInterval = 3;
    /// An AI crowd of more units than this is held to its narrow box.
    static constexpr int kNarrowAbove = 44;
    /// AI crowds the narrow boxes are made for.
    static constexpr int kMaxAICrowds = 5;
    /// The pass's log line, once per narrowed crowd.
    static constexpr const char* kBorderChangedLog = "*******BORDER CHANGED*********";

    // Authored settings; content sets them when it builds the scene.
    /// Every crowd of the arena, the player's included.
    std::vector<eng::Ref<CrowdControl>> _allCrowds;
    /// Unit templates the AI crowds may wear; each is taken out as it is given away.
    std::vector<eng::Ref<eng::GameObject>> _allSkins;

    /// The AI crowds' steering, in the order of _allCrowds; the position is the crowd's AI index.
    std::vector<eng::Ref<AICrowdMovement>> _aiCrowds;
    /// Narrow boxes by AI index: x = lower, y = upper bound.
    const std::vector<eng::Vec2> _allBordersX{{-90, -20}, {-80, -10}, {-10, 80}, {0, 80}, {0, 90}};
    const std::vector<eng::Vec2> _allBordersZ{{-90, -20}, {-80, -10}, {-10, 80}, {0, 80}, {0, 90}};

    void Start() override;

    /// The border pass every kBorderCheckInterval seconds while the director's object is active.
    eng::Task CheckAIBorders();
    /// True while fewer than 3 entries of _allCrowds are gone.
    bool CheckCrowdCount() const;

    THRONG_FIELDS(_allCrowds, _allSkins)

private:
    void SetRandomSkin(CrowdControl& crowd);
    void NarrowBorders(const CrowdControl& crowd);
};

}  // namespace game
