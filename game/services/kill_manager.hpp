// A kill counter label: counts units won from other crowds, never below 0 nor above the crowd's size.
#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/text.hpp"

namespace game {

class KillManager : public eng::Component {
public:
    // Authored settings; content sets them when it builds the scene.
    eng::Ref<eng::Text> _killScore;  // optional
    int _killCount = 0;              // start value

    /// Adds value to the count, held at 0 and above, then at maxValue and below; shows "Kills: n".
    void AddKill(int value, int maxValue);
    int killCount() const { return _killCount; }

    THRONG_FIELDS(_killScore, _killCount)
};

}  // namespace game
