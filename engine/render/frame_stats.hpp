// Per-frame costs of a run (simulation and render preparation on the CPU, draw calls, and in a
// window the drawing and the swap) and the summary --stats prints at the end.
#pragma once

#include <string>
#include <vector>

namespace eng {

class FrameStats {
public:
    /// Records one frame: milliseconds of simulation and of render preparation, and the draw
    /// calls it takes (or would take, when nothing is submitted).
    void Add(double simMs, double prepMs, int drawCalls);
    /// The milliseconds of submitting and presenting the frame added last, and the CPU
    /// milliseconds every thread of the process spent meanwhile (a software rasteriser's
    /// threads included): the work, which a machine busy with other programs does not stretch.
    void AddDraw(double drawMs, double drawCpuMs);
    int frames() const { return static_cast<int>(sim_.size()); }

    struct Summary {
        int frames = 0;
        int drawCallsMedian = 0, drawCallsMax = 0;
        double simMedian = 0, simP99 = 0, prepMedian = 0, prepP99 = 0;
        /// Frames whose drawing was timed, and its figures.
        int drawn = 0;
        double drawMedian = 0, drawP99 = 0, drawCpuMedian = 0, drawCpuP99 = 0;
    };
    Summary Summarise() const;
    /// The printed lines; the last reads "draw calls per frame: N; render prep ms median: X;
    /// sim ms median: Y", followed by "; draw ms median: Z" when drawing was timed.
    std::string Report() const;

private:
    std::vector<double> sim_, prep_, draw_, drawCpu_;
    std::vector<int> calls_;
};

}  // namespace eng
