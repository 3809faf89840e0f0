// The runner's report: JSON Lines, one object per event, each with "t" (game seconds) and
// "event" first. Game events arrive through Telemetry; the runner adds its own.
#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/telemetry.hpp"

namespace app {

class Report {
public:
    /// Hears every event as its JSON line (no newline).
    using Sink = std::function<void(std::string_view event, const std::string& line)>;

    /// Opens path for writing (an empty path writes nothing); append keeps what the file holds.
    /// Check ok() after.
    explicit Report(const std::string& path, bool append = false);
    bool ok() const { return path_.empty() || static_cast<bool>(out_); }
    /// Writes one event at the current game time.
    void Write(std::string_view event, const eng::TelemetryFields& fields = {});
    /// Fields that hold lists of numbers, e.g. a position as [x, z].
    using NumberLists = std::vector<std::pair<std::string, std::vector<double>>>;

    /// Writes one event whose field key holds an object of fields (e.g. "crowds" with "sizes"),
    /// followed by lists.
    void WriteNested(std::string_view event, const std::string& key, const eng::TelemetryFields& fields,
                     const NumberLists& lists = {});
    int events() const { return events_; }
    /// Hands every later event to sink as well (an empty sink stops that).
    void Forward(Sink sink) { sink_ = std::move(sink); }

private:
    void Line(std::string_view event, const std::string* nestUnder, const eng::TelemetryFields& fields,
              const NumberLists& lists = {});
    std::string path_;
    std::ofstream out_;
    Sink sink_;
    int events_ = 0;
};

}  // namespace app
