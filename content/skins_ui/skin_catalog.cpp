#include "content/skins_ui/skin_catalog.hpp"

#include <algorithm>
#include <array>

#include "content/skins.hpp"
#include "game/services/saved_keys.hpp"

namespace content {

namespace {
// A first place pays 50 coins: the first skin after one win, the last after many.
constexpr std::array<int, 8> kPrices = {0, 50, 100, 150, 250, 400, 600, 900};
}  // namespace

std::string SkinButtonName(size_t skinIndex) {
    if (skinIndex == 0) return std::string(game::keys::kDefaultSkin);
    return std::string(kSkinButtonPrefix) + std::to_string(skinIndex);
}

// Skins past the table cost as much as the last one listed.
int SkinPrice(size_t skinIndex) { return kPrices[std::min(skinIndex, kPrices.size() - 1)]; }

std::vector<int> HintPrices() {
    std::vector<int> prices;
    for (size_t i = 1; i < Skins().size(); ++i) prices.push_back(SkinPrice(i));
    return prices;
}

}  // namespace content
