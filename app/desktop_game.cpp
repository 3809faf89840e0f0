/*
 * Plays the game in real time in a window. The window opens first because the renderer needs its
 * GL context, and the session starts last, so a machine without graphics fails before any game is
 * set up. Each pass of the loop polls input, simulates the time that really passed, prepares and
 * draws the picture, then sleeps off the rest of the frame. The exit code is 3 for a window or GL
 * failure, 2 for a session that cannot start and 0 otherwise.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/desktop.hpp"
#include "app/desktop_renderer.hpp"
#include "app/session.hpp"
#include "engine/backends/desktop/gl_window.hpp"
#include "engine/backends/sqlite/data_folder.hpp"
#include "engine/core/log.hpp"
#include "engine/flow/time.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/render_target.hpp"

namespace app {

// Looks only at the environment and opens no connection; a variable that is set but empty counts
// as absent.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

int RunDesktop(const AppOptions& given) {
    AppOptions options = given;
    eng::Log::SetEchoInfo(!options.quiet);
    if (options.store.empty()) {
        // Progress lives in the user's data folder; a folder we cannot make leaves the store to
        // report the failure and start fresh.
        std::error_code ec;
        // With an error code passed in, a failure to create the folder does not throw.
        std::filesystem::create_directories(eng::DataFolder(), ec);
        options.store = (eng::DataFolder() / "progress.db").string();
    }

    eng::GlWindow window;
    eng::GlWindow::Options wo;
    wo.width = options.width;
    wo.height = options.height;
    std::string error;
    if (!window.Open(wo, &error)) {
        std::cerr << "throng: " << error << " (try --headless)\n";
        return 3;
    }
    auto renderer = MakeGameRenderer();
    if (!renderer->AttachGl(&error)) {
        std::cerr << "throng: " << error << "\n";
        return 3;
    }
    eng::Log::Info("render: " + eng::GlDevice::Describe());
    window.PollInput();
    Session session(options);
    if (!session.error().empty()) {
        std::cerr << "throng: " << session.error() << "\n";
        return 2;
    }

    eng::FrameStats stats;
    // The window runs until it is closed, or for the frames or seconds asked for.
    const bool limited = options.frames > 0 || options.seconds > 0;
    // The clock starts after the session is built, so loading time does not end up in the first
    // frame's dt.
    auto last = std::chrono::steady_clock::now();
    while (!window.shouldClose() && !(limited && session.Finished())) {
        window.PollInput();
        // Also the base for the sleep at the end of the pass: at 60 frames a second, 5 ms of work
        // leaves a wait of about 11.7 ms, and a late frame does not wait at all.
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        eng::Vec2 size = window.framebufferSize();
        // PlayAndPrepare records only some frames; comparing the count before and after gives a
        // draw time to just those.
        const int counted = stats.frames();
        PlayAndPrepare(session, *renderer, dt, size, options.stats ? &stats : nullptr);
        auto drawStart = std::chrono::steady_clock::now();
        eng::RenderTarget::BindScreen();
        renderer->Submit();
        window.Swap();
        if (stats.frames() > counted)
            stats.AddDraw(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawStart)
                    .count());
        // Vsync paces a real display; the game's own frame rate caps the rest (e.g. under Xvfb).
        if (eng::Application::targetFrameRate > 0)
            std::this_thread::sleep_until(
                now + std::chrono::duration<double>(1.0 / eng::Application::targetFrameRate));
    }
    if (options.stats) std::printf("%s", stats.Report().c_str());
    return 0;
}

}  // namespace app
