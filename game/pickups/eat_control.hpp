// The food spawner: lays out one food layout when the game scene starts (one item of each special
// kind kept at random, the common kind for the rest), and adds single items on request, such as the
// replacement for an eaten group.
#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace game {

class EatControl : public eng::Component {
public:
    /// Items in a layout unless the scene says otherwise.
    static constexpr int kDefaultMaxSize = 300;
    /// Seconds a new item takes to grow from nothing to its template's scale.
    static constexpr float kGrowTime = 0.3f;

    void Start() override;

    /// Creates one item from template inde, or from any template drawn at random when inde is -1,
    /// at a random place on the square as a child of this node.
    void AddEat(int inde);

    // Set in the scene.
    /// Index 0 is the common kind that fills the layout; 1 and up are the special kinds.
    std::vector<eng::Ref<eng::GameObject>> _eatTemplates;
    /// Half the side of the square around this node's origin on which food lands.
    float _border = 0;
    /// Items in one layout.
    int _maxSize = kDefaultMaxSize;

    /// Template indexes of the special kinds kept for this layout.
    const std::vector<int>& combination() const { return _combination; }

    THRONG_FIELDS(_eatTemplates, _border, _maxSize)

private:
    void SetEat(int count);

    std::vector<int> _combination;
};

}  // namespace game
