// The build indices of the two scenes: the game's scene changes load them, the content registers them.
#pragma once

namespace game {

inline constexpr int kLoadingScene = 0;
inline constexpr int kGameScene = 1;

}  // namespace game
