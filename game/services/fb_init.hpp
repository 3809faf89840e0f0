// A marker the scene may carry for the publisher's start-up; it has no settings and does nothing.
#pragma once

#include "engine/scene/component.hpp"

namespace game {

class FB_Init : public eng::Component {
    THRONG_FIELDS()
};

}  // namespace game
