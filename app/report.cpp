#include "app/report.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/flow/time.hpp"

namespace app {

Report::Report(const std::string& path, bool append) : path_(path) {
    if (!path_.empty()) out_.open(path_, std::ios::out | (append ? std::ios::app : std::ios::trunc));
}

void Report::Write(std::string_view event, const eng::TelemetryFields& fields) {
    ++events_;
    if (path_.empty()) return;
    nlohmann::ordered_json j;
    // Milliseconds are enough and keep reports byte-identical across runs.
    j["t"] = std::round(eng::Time::time * 1000.0) / 1000.0;
    j["event"] = std::string(event);
    for (const auto& field : fields)
        std::visit([&](auto&& v) { j[field.first] = v; }, field.second);
    out_ << j.dump() << std::endl;  // a killed run keeps every event written so far
}

void Report::WriteNested(std::string_view event, const std::string& key, const eng::TelemetryFields& fields) {
    ++events_;
    if (path_.empty()) return;
    nlohmann::ordered_json j, inner = nlohmann::ordered_json::object();
    j["t"] = std::round(eng::Time::time * 1000.0) / 1000.0;
    j["event"] = std::string(event);
    for (const auto& field : fields)
        std::visit([&](auto&& v) { inner[field.first] = v; }, field.second);
    j[key] = inner;
    out_ << j.dump() << std::endl;  // a killed run keeps every event written so far
}


}  // namespace app
