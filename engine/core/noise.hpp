// Gradient noise for organic jitter (formation points, wobble).
#pragma once

namespace eng {

namespace Noise {
/// 2D Perlin noise, smooth in x and y, with values in [0, 1] (0.5 on every integer lattice point).
float Perlin(float x, float y);
}  // namespace Noise

}  // namespace eng
