// The two components the match controller hands the game over to when the player continues: the
// screen transition that closes the screen and reloads through the loading screen, and the
// arena-to-city transition after a win. The match controller knows them only through these bases,
// so it builds before either exists; SceneUI and ControlScenes derive from them.
#pragma once

#include "engine/scene/component.hpp"

namespace game {

/// What the match controller needs of the screen transition (SceneUI).
class SceneTransition : public eng::Component {
public:
    /// Closes the screen, then loads the loading screen, from which a new game starts.
    virtual void FinishScene() = 0;
};

/// What the match controller needs of the arena-to-city transition (ControlScenes).
class CityTransition : public eng::Component {
public:
    /// Turns the player's crowd of unitCount units into the giant and switches to the city.
    virtual void CityScene(int unitCount) = 0;
};

}  // namespace game
