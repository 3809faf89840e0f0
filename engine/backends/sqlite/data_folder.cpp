#include "engine/backends/sqlite/data_folder.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace eng {

namespace {
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // Services started without a login environment still have a password-file entry.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return std::filesystem::current_path();
}
}  // namespace

std::filesystem::path DataFolder() {
    // The base directory rules ignore relative values of XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "throng" / "";
    return HomeFolder() / ".local" / "share" / "throng" / "";
}

}  // namespace eng
