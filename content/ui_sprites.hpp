// The game's own UI pictures, added to the renderer's atlas beside the built-in shapes: the coin
// shown beside coin figures, the dimmed face of a locked control and the finish banners.
#pragma once

#include "engine/render/ui_atlas.hpp"

namespace content {

/// "coin" (a gold coin, drawn untinted), "locked" (a dim rounded face that keeps its corners, for
/// controls that cannot be used yet), "banner_win" (a gold ribbon panel) and "banner_lose" (a slate
/// one); both banners keep their corners at any size.
void AddUiSprites(eng::UiAtlas& atlas);

}  // namespace content
