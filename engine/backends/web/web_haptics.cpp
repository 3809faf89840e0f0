#include "engine/backends/web/web_haptics.hpp"

#include <emscripten.h>

// Browsers refuse to vibrate before the first tap or in a hidden page; that is no fault of ours.
// clang-format off
EM_JS(void, throng_vibrate, (int ms), {
    try {
        if (typeof navigator !== "undefined" && navigator.vibrate) navigator.vibrate(ms);
    } catch (e) {
    }
});
// clang-format on

namespace eng {

void WebHaptics::Pulse(int ms) {
    if (active_) throng_vibrate(ms);
}

}  // namespace eng
