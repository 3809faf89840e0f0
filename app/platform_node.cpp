// The WebAssembly build's headless runner under node: the bot plays at the fixed frame time,
// with progress in memory and no sound.
#include "app/headless.hpp"
#include "app/platform.hpp"
#include "engine/core/log.hpp"

namespace app {

Platform HeadlessPlatform(const AppOptions& options) {
    if (!options.store.empty() || !options.audioOut.empty())
        eng::Log::Warning("this runner keeps progress in memory and writes no sound file");
    return {};
}

int RunFrontEnd(const AppOptions& options) { return RunHeadless(options, HeadlessPlatform(options)); }

}  // namespace app
