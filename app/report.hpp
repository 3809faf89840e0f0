// The runner's report: JSON Lines, one object per event, each with "t" (game seconds) and
// "event" first. Game events arrive through Telemetry; the runner adds its own.
#pragma once

#include <fstream>
#include <string>

#include "engine/core/telemetry.hpp"

namespace app {

class Report {
public:
    /// Opens path for writing (an empty path writes nothing); append keeps what the file holds.
    /// Check ok() after.
    explicit Report(const std::string& path, bool append = false);
    bool ok() const { return path_.empty() || static_cast<bool>(out_); }
    /// Writes one event at the current game time.
    void Write(std::string_view event, const eng::TelemetryFields& fields = {});
    /// Writes one event whose field key holds an object of fields (e.g. "crowds" with "sizes").
    void WriteNested(std::string_view event, const std::string& key, const eng::TelemetryFields& fields);
    int events() const { return events_; }

private:
    void Line(std::string_view event, const std::string* nestUnder, const eng::TelemetryFields& fields);
    std::string path_;
    std::ofstream out_;
    int events_ = 0;
};

}  // namespace app
