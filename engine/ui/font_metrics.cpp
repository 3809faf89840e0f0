/*
 * Keeps one shared pointer to the metrics in use, which starts at a built-in approximation and
 * returns to it on null.
 */
#include "engine/ui/font_metrics.hpp"

namespace eng {

namespace {
const ApproxFontMetrics kApprox;
const FontMetrics* gCurrent = &kApprox;
}  // namespace

const FontMetrics& FontMetrics::current() { return *gCurrent; }

void FontMetrics::SetCurrent(const FontMetrics* metrics) { gCurrent = metrics ? metrics : &kApprox; }

// Control characters take no width; at size 20 every other codepoint advances 11 units.
float ApproxFontMetrics::Advance(char32_t codepoint, float fontSize) const {
    return codepoint < 0x20 ? 0.0f : 0.55f * fontSize;
}

}  // namespace eng
