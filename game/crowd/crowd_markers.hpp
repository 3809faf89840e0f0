// Components without behaviour that unit templates carry.
#pragma once

#include "engine/scene/component.hpp"

namespace game {

/// Marks a unit whose eating plays the crowd's pickup sound.
class CrowdName : public eng::Component {
    THRONG_FIELDS()
};

/// Carried by unit templates; nothing reads it.
class KillData : public eng::Component {
    THRONG_FIELDS()
};

}  // namespace game
