/*
 * Applies the info echo setting, then opens the named log file or, without a name, closes the
 * current one.
 */
#include "app/log_route.hpp"

#include "engine/core/log.hpp"

namespace app {

bool RouteLog(const AppOptions& options, const std::string& logFile) {
    eng::Log::SetEchoInfo(options.verbose);
    if (logFile.empty()) {
        eng::Log::CloseFile();
        return true;
    }
    return eng::Log::OpenFile(logFile);
}

}  // namespace app
