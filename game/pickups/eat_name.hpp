// The kinds of food an item can be; the kind picks the pickup sound.
#pragma once

#include <cstdint>

namespace game {

enum class EatName : int32_t {
    Other = 0,
    Pizza = 1,
};

}  // namespace game
