#include "engine/render/bitmap.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace eng {

namespace {
// Clamps first, then rounds to nearest: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
uint8_t Byte(float f) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(f) * 255.0f)); }
}  // namespace

Bitmap::Bitmap(int w, int h, Color fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4) {
    // The vector starts zeroed (clear); anything else is one pixel's bytes repeated.
    if (fill == Color::clear()) return;
    const uint8_t texel[4] = {Byte(fill.r), Byte(fill.g), Byte(fill.b), Byte(fill.a)};
    for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], texel, 4);
}

void Bitmap::Set(int x, int y, Color c) {
    uint8_t* p = at(x, y);
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
}

Color Bitmap::Get(int x, int y) const {
    const uint8_t* p = at(x, y);
    return Color::Rgb(p[0], p[1], p[2], p[3]);
}

bool WritePng(const std::string& path, const Bitmap& bitmap, std::string* error) {
    if (bitmap.empty()) {
        if (error) *error = "nothing to write";
        return false;
    }
    // Stored bottom row first; the writer flips it so the file starts with the top row.
    stbi_flip_vertically_on_write(1);
    // Cleared so that an older failure's code can't end up in the message below.
    errno = 0;
    const int ok =
        stbi_write_png(path.c_str(), bitmap.width, bitmap.height, 4, bitmap.pixels.data(), bitmap.width * 4);
    // The flip flag is global to the writer, so it is reset before the result is checked.
    stbi_flip_vertically_on_write(0);
    if (!ok) {
        if (error) *error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

}  // namespace eng
