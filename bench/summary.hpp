// Summary lines printed once every benchmark has run, computed from the captured timings
// (e.g. a speed ratio of two benchmarks). bench/main.cpp captures and prints them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

/// Per-iteration real times of the runs that took place, by "Function/arg1/arg2".
class Results {
public:
    void Add(const std::string& name, double nanoseconds) { times_[name].push_back(nanoseconds); }
    /// The median the library computed over the repetitions, for runs reported only so.
    void AddMedian(const std::string& name, double nanoseconds) { medians_[name] = nanoseconds; }
    /// The median per-iteration time in nanoseconds over the repetitions, or none when the run
    /// was filtered out or failed.
    std::optional<double> Nanoseconds(const std::string& name) const;

private:
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> medians_;
};

/// Computes one final line, or none when the runs it needs were not made.
using SummaryLine = std::function<std::optional<std::string>(const Results&)>;

/// Adds a line; lines are printed in the order they were added. Returns a dummy so that a
/// namespace-scope `static const bool x = AddSummary(...)` registers it.
bool AddSummary(SummaryLine line);
/// Every line added, in order.
const std::vector<SummaryLine>& Summaries();

}  // namespace bench
