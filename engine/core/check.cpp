#include "engine/core/check.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.hpp"

namespace eng::detail {

void CheckFailed(const char* condition, std::string_view what, const char* file, int line) {
    std::string text(what);
    text.append(" (").append(condition).append(" failed at ").append(file).append(":");
    text.append(std::to_string(line)).append(")");
#ifdef NDEBUG
    Log::Error(text);
#else
    // Straight to stderr: a test that silences the log still shows why the program stopped.
    std::fprintf(stderr, "error: %s\n", text.c_str());
    std::abort();
#endif
}

}  // namespace eng::detail
