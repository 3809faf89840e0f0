// Game events for whoever listens: the headless runner's report, the analytics log. Emitting
// with no listener costs a branch; listeners run at once on the main loop.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

using TelemetryValue = std::variant<bool, int, double, std::string>;
using TelemetryFields = std::vector<std::pair<std::string, TelemetryValue>>;

class Telemetry {
public:
    using Listener = std::function<void(std::string_view event, const TelemetryFields& fields)>;
    /// Sends an event to the listener, if one is set.
    static void Emit(std::string_view event, const TelemetryFields& fields = {}) {
        if (listener()) listener()(event, fields);
    }
    static bool listening() { return static_cast<bool>(listener()); }
    /// Sets (or with nullptr clears) the one listener.
    static void Listen(Listener l) { listener() = std::move(l); }

private:
    static Listener& listener() {
        static Listener l;
        return l;
    }
};

}  // namespace eng
