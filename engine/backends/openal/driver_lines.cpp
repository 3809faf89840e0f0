#include "engine/backends/openal/driver_lines.hpp"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.hpp"

namespace eng {

namespace {
// ALSA's error handler type (alsa/error.h), declared here so the build needs no ALSA headers.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void AlsaLineToLog(const char* file, int line, const char* function, int, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Log::Info(std::string("ALSA lib ") + file + ":" + std::to_string(line) + ":(" + function + ") " + text);
}
}  // namespace

void RouteSoundDriverLines() {
    // OpenAL Soft reads this at its first call; our own line already says when there is no device.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // OpenAL links ALSA itself, so this finds the copy it uses; the handle stays open for the handler.
    static void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(AlsaLineToLog);
}

}  // namespace eng
