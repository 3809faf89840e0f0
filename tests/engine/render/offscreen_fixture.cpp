#include "offscreen_fixture.hpp"

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

extern char** environ;

std::unique_ptr<eng::OffscreenGl> OffscreenTest::gl_;
std::string OffscreenTest::why_;
int OffscreenTest::xvfb_ = 0;

namespace {
/// Starts Xvfb on display :99 and waits for its socket; returns its pid or 0.
int StartXvfb() {
    const char* path = "/usr/bin/Xvfb";
    if (!std::filesystem::exists(path)) return 0;
    char* argv[] = {const_cast<char*>("Xvfb"),         const_cast<char*>(":99"),
                    const_cast<char*>("-screen"),      const_cast<char*>("0"),
                    const_cast<char*>("1280x1024x24"), const_cast<char*>("-nolisten"),
                    const_cast<char*>("tcp"),          nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, path, nullptr, nullptr, argv, environ) != 0) return 0;
    // Waits at most 50 x 100 ms, about five seconds, then carries on; a server that is not ready
    // shows up as a failed context.
    for (int i = 0; i < 50 && !std::filesystem::exists("/tmp/.X11-unix/X99"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    setenv("DISPLAY", ":99", 1);
    return pid;
}
}  // namespace

void OffscreenTest::SetUpTestSuite() {
    gl_ = eng::OffscreenGl::Create(&why_);
    const char* display = std::getenv("DISPLAY");
    if (!gl_ && (!display || !*display)) {
        xvfb_ = StartXvfb();
        if (xvfb_) gl_ = eng::OffscreenGl::Create(&why_);
    }
    // Mesa's driver keeps a few allocations of its own for the life of the process and is unloaded
    // when the context goes, which leaves them unreachable and unnamed in the leak checker's report,
    // beyond any suppression. Kept loaded, they stay reachable from its globals.
    if (gl_) dlopen("libgallium_dri.so", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

void OffscreenTest::TearDownTestSuite() {
    // The context goes before the server it may be connected to.
    gl_.reset();
    if (xvfb_) {
        kill(xvfb_, SIGTERM);
        // Reaps the child so that no zombie process is left.
        waitpid(xvfb_, nullptr, 0);
        xvfb_ = 0;
    }
}

void OffscreenTest::SetUp() {
    if (!gl_) GTEST_SKIP() << "no OpenGL ES 3.0 context for drawing tests: " << why_;
}
