/*
 * Collects timings and draw call counts frame by frame and condenses them into medians, 99th
 * percentiles and a printed report. Add opens a frame and AddDraw supplements it, so the drawing
 * lists may be shorter than the others or empty. Summarise works on copies and leaves the samples
 * in order, and Report formats what it returns.
 */
#include "engine/render/frame_stats.hpp"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {
/// The value below which share of the samples lie (nearest rank).
template <class T>
T Percentile(std::vector<T> v, double share) {
    if (v.empty()) return T{};
    // Adding 0.5 before the cut rounds to the nearest index. Four samples at 0.5 give 0.5 * 3 +
    // 0.5 = 2, the third smallest; 100 samples at 0.99 give 98.51, so index 98. nth_element
    // reorders its input, which is why v is taken by value.
    size_t rank = static_cast<size_t>(share * static_cast<double>(v.size() - 1) + 0.5);
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(rank), v.end());
    return v[rank];
}
}  // namespace

void FrameStats::Add(double simMs, double prepMs, int drawCalls) {
    sim_.push_back(simMs);
    prep_.push_back(prepMs);
    calls_.push_back(drawCalls);
}

void FrameStats::AddDraw(double drawMs, double drawCpuMs) {
    draw_.push_back(drawMs);
    drawCpu_.push_back(drawCpuMs);
}

FrameStats::Summary FrameStats::Summarise() const {
    Summary s;
    s.frames = frames();
    // With no frames max_element would return end(), which must not be dereferenced.
    if (s.frames == 0) return s;
    s.drawCallsMedian = Percentile(calls_, 0.5);
    s.drawCallsMax = *std::max_element(calls_.begin(), calls_.end());
    s.simMedian = Percentile(sim_, 0.5);
    s.simP99 = Percentile(sim_, 0.99);
    s.prepMedian = Percentile(prep_, 0.5);
    s.prepP99 = Percentile(prep_, 0.99);
    s.drawn = static_cast<int>(draw_.size());
    s.drawMedian = Percentile(draw_, 0.5);
    s.drawP99 = Percentile(draw_, 0.99);
    s.drawCpuMedian = Percentile(drawCpu_, 0.5);
    s.drawCpuP99 = Percentile(drawCpu_, 0.99);
    return s;
}

std::string FrameStats::Report() const {
    Summary s = Summarise();
    char text[640];
    // n counts the characters written so far, so each further call appends where the last one
    // stopped.
    int n = std::snprintf(text, sizeof text,
                          "frames: %d\n"
                          "draw calls per frame: median %d, max %d\n"
                          "sim ms per frame: median %.3f, p99 %.3f\n"
                          "render prep ms per frame: median %.3f, p99 %.3f\n",
                          s.frames, s.drawCallsMedian, s.drawCallsMax, s.simMedian, s.simP99, s.prepMedian,
                          s.prepP99);
    if (s.drawn > 0)
        n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n),
                           "draw ms per frame (submit and swap): median %.3f, p99 %.3f\n"
                           "draw cpu ms per frame (every thread): median %.3f, p99 %.3f\n",
                           s.drawMedian, s.drawP99, s.drawCpuMedian, s.drawCpuP99);
    // Left without a line break so the draw median can still join this line; the break follows at
    // the very end.
    n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n),
                       "draw calls per frame: %d; render prep ms median: %.3f; sim ms median: %.3f",
                       s.drawCallsMedian, s.prepMedian, s.simMedian);
    if (s.drawn > 0)
        n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "; draw ms median: %.3f",
                           s.drawMedian);
    std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "\n");
    return text;
}

}  // namespace eng
