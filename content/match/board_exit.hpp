// The live board's refresh stops once the match is decided, while the crowds still take in the last
// contact's units: the board leaves then, rather than stand frozen behind the counts on the screen.
#pragma once

#include "engine/scene/component.hpp"
#include "game/match/ui_functions.hpp"

namespace content {

class BoardExit : public eng::Component {
public:
    eng::Ref<game::UIFunctions> controller;

    void LateUpdate() override;

    THRONG_FIELDS(controller)
};

}  // namespace content
