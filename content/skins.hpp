// The skins: per skin index a colour pair and an accessory. Index 0 is the default skin.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace content {

struct Skin {
    std::string name;
    eng::Color body;
    eng::Color accent;
    std::string accessory;  // mesh of the piece worn on the head
};

/// Every skin, in skin-index order.
const std::vector<Skin>& Skins();

}  // namespace content
