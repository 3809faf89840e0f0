// The seek bot's way to the ramp: along the streets, where no building ever stands, rather than in
// straight lines across the blocks, which a giant pressed against a house can circle for ever.
#pragma once

#include "engine/core/math.hpp"

namespace app {

/// The point a giant at `at` heads for next on its way to the ramp: out of a block by a clear way,
/// along a street to one running east, along that to the east avenue, and there to the ramp.
eng::Vec3 NextPointToRamp(eng::Vec3 at);

}  // namespace app
