// What the shop, its hint and the unlock reward agree on about each skin: the name of its shop
// button, which is also its ownership key in the store, and its price.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace content {

/// Common start of the shop buttons' names after the default skin: skin i is this prefix and i.
inline constexpr std::string_view kSkinButtonPrefix = "Skin";

/// The shop button name (ownership key) of skin index i: "DefaultSkin" for 0, "Skin1", "Skin2" ...
std::string SkinButtonName(size_t skinIndex);
/// Price in coins of skin index i; the default skin is free (and always owned).
int SkinPrice(size_t skinIndex);
/// The prices of skins 1, 2, 3 ... in that order, as the shop hint lists them.
std::vector<int> HintPrices();

}  // namespace content
