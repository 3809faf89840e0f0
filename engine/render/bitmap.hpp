// An RGBA8 picture in memory: procedural textures, the UI atlas, read-back frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

struct Bitmap {
    int width = 0, height = 0;
    /// Rows bottom to top (as GL reads and samples them), 4 bytes per pixel.
    std::vector<uint8_t> pixels;

    Bitmap() = default;
    Bitmap(int w, int h, Color fill = Color::clear());
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    void Set(int x, int y, Color c);
    Color Get(int x, int y) const;
};

/// Writes bitmap as a PNG (top row first, as viewers expect); false with a message on failure.
bool WritePng(const std::string& path, const Bitmap& bitmap, std::string* error = nullptr);

}  // namespace eng
