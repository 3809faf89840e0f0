/*
 * Checks that DataFolder uses XDG_DATA_HOME if it holds an absolute path and otherwise falls back
 * to a folder below HOME. The cases run in one process with changing variables, so the result must
 * follow the environment at each call.
 */
#include "engine/backends/sqlite/data_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace eng {
namespace {

// Sets or clears an environment variable for one test and puts the old value back after.
class ScopedEnv {
public:
    // Keeps the name as a bare pointer, so it must outlive the guard. The old value is copied
    // because setenv may invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, FollowsXdgDataHomeAndFallsBackToTheHomeFolder) {
    ScopedEnv home("HOME", "/home/player");
    struct Case {
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/throng/"},
        {nullptr, "/home/player/.local/share/throng/"},
        {"", "/home/player/.local/share/throng/"},
        {"relative/dir", "/home/player/.local/share/throng/"},  // relative values are ignored
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace eng
