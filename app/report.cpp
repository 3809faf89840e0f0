#include "app/report.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/flow/time.hpp"

namespace app {

Report::Report(const std::string& path, bool append) : path_(path) {
    if (!path_.empty()) out_.open(path_, std::ios::out | (append ? std::ios::app : std::ios::trunc));
}

namespace {
nlohmann::ordered_json Object(const eng::TelemetryFields& fields) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& field : fields) std::visit([&](auto&& v) { j[field.first] = v; }, field.second);
    return j;
}
}  // namespace

void Report::Write(std::string_view event, const eng::TelemetryFields& fields) {
    Line(event, nullptr, fields);
}

void Report::WriteNested(std::string_view event, const std::string& key, const eng::TelemetryFields& fields,
                         const NumberLists& lists) {
    Line(event, &key, fields, lists);
}

void Report::Line(std::string_view event, const std::string* nestUnder, const eng::TelemetryFields& fields,
                  const NumberLists& lists) {
    ++events_;
    if (path_.empty() && !sink_) return;
    nlohmann::ordered_json j;
    // Milliseconds are enough and keep reports byte-identical across runs.
    j["t"] = std::round(eng::Time::time * 1000.0) / 1000.0;
    j["event"] = std::string(event);
    if (nestUnder)
        j[*nestUnder] = Object(fields);
    else
        j.update(Object(fields));
    for (const auto& [key, numbers] : lists) j[key] = numbers;
    // Names come from the player and the store: bytes that are not UTF-8 print as U+FFFD rather
    // than throw.
    const std::string line = j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (!path_.empty()) out_ << line << std::endl;  // a killed run keeps every event written so far
    if (sink_) sink_(event, line);
}

}  // namespace app
