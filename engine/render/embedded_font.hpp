// The TrueType font compiled into the program (DejaVu Sans, see embed_font.cmake).
#pragma once

#include <span>

namespace eng {

/// The font file's bytes; they live for the whole program.
std::span<const unsigned char> EmbeddedFontData();

}  // namespace eng
