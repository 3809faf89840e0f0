// throng-bench: runs the benchmarks with the usual flags, then prints the summary lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>

#include "bench/summary.hpp"

namespace bench {

// Times of single repetitions win; the library's median is used only when none were captured under
// this name.
std::optional<double> Results::Nanoseconds(const std::string& name) const {
    auto it = times_.find(name);
    if (it == times_.end() || it->second.empty()) {
        auto m = medians_.find(name);
        if (m == medians_.end()) return std::nullopt;
        return m->second;
    }
    // Sorting a copy leaves the captured order alone and lets the method stay const. The list has
    // at least one entry here, so the index below is valid.
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    // Three timings give index 1, the middle one; four give index 2, the larger of the two middle
    // ones, with no averaging.
    return v[v.size() / 2];
}

namespace {

// Built on first call, because namespace-scope initialisers in other source files add lines before
// main, in no fixed order between files.
std::vector<SummaryLine>& Lines() {
    static std::vector<SummaryLine> lines;
    return lines;
}

// Passes everything to the display reporter chosen by the flags and keeps the timings.
class CapturingReporter : public benchmark::BenchmarkReporter {
public:
    CapturingReporter(benchmark::BenchmarkReporter* display, Results& results)
        : display_(display), results_(results) {}
    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // Also keeps the division below from dividing by zero.
            if (r.error_occurred || r.iterations == 0) continue;
            // With --benchmark_report_aggregates_only only the aggregates arrive: their median
            // stands in for the repetitions.
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type != Run::RT_Iteration && !median) continue;
            // Only function and arguments form the key, so settings such as a fixed iteration
            // count stay out and "RenderPrep/6/700" can be looked up.
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
            // Total seconds to nanoseconds per iteration: 0.5 s over 1000 iterations gives 500000.
            const double ns = r.real_accumulated_time / static_cast<double>(r.iterations) * 1e9;
            if (median)
                results_.AddMedian(name, ns);
            else
                results_.Add(name, ns);
        }
        display_->ReportRuns(runs);
    }
    void Finalize() override { display_->Finalize(); }

private:
    benchmark::BenchmarkReporter* display_;
    Results& results_;
};

}  // namespace

bool AddSummary(SummaryLine line) {
    Lines().push_back(std::move(line));
    return true;
}

const std::vector<SummaryLine>& Summaries() { return Lines(); }

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::unique_ptr<benchmark::BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
    bench::Results results;
    bench::CapturingReporter reporter(display.get(), results);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The summary goes through printf, so buffered stream output is pushed out first to keep the
    // order.
    std::cout.flush();
    for (const bench::SummaryLine& line : bench::Summaries())
        if (std::optional<std::string> text = line(results)) std::printf("%s\n", text->c_str());
    return 0;
}
