#include "engine/backends/sqlite/move_aside.hpp"

#include <ctime>
#include <string>

namespace eng {

namespace {
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path aside = base;
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}
}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error) {
    const std::filesystem::path aside = FreeAsideName(file);
    std::filesystem::rename(file, aside, error);
    if (error) return {};
    // The companions belong to the old contents: left in place they would be replayed into the
    // fresh file, and the aside copy could not be opened without them.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path companion = file.string() + suffix;
        std::error_code ignored;
        if (std::filesystem::exists(companion, ignored))
            std::filesystem::rename(companion, aside.string() + suffix, ignored);
    }
    return aside;
}

}  // namespace eng
