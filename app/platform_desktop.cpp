// The desktop front end: the game in a window when there is a display, else the headless runner
// (or a screenshot drawn offscreen). Progress goes to SQLite, sound to OpenAL.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/desktop_renderer.hpp"
#include "app/headless.hpp"
#include "app/log_route.hpp"
#include "app/platform.hpp"
#include "app/screenshot.hpp"
#include "app/session.hpp"
#include "engine/backends/desktop/gl_window.hpp"
#include "engine/backends/openal/openal_audio.hpp"
#include "engine/backends/sqlite/data_folder.hpp"
#include "engine/backends/sqlite/sqlite_store.hpp"
#include "engine/core/log.hpp"
#include "engine/flow/time.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/render_target.hpp"

namespace app {

namespace {
constexpr int kWavRate = 44100;

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

// The window keeps progress in the user's data folder, plays on the speakers and keeps the
// publisher's calls in an analytics log there that outlives the run.
Platform WindowPlatform(const AppOptions& options) {
    Platform p;
    std::string store = options.store;
    if (store.empty()) {
        // A folder we cannot make leaves the store to report the failure and start fresh.
        std::error_code ec;
        std::filesystem::create_directories(eng::DataFolder(), ec);
        store = (eng::DataFolder() / "progress.db").string();
    }
    p.store = std::make_unique<eng::SqliteStore>(store);
    p.speakers = eng::OpenAlAudio::Open();
    auto analytics = std::make_shared<std::ofstream>(eng::DataFolder() / "analytics.jsonl", std::ios::app);
    p.events = [analytics](std::string_view event, const std::string& line) {
        if (*analytics && event.rfind("publisher_", 0) == 0) *analytics << line << std::endl;
    };
    return p;
}

int RunWindow(const AppOptions& options) {
    // The game's diagnostic lines go to the data folder; the terminal keeps warnings and errors.
    std::error_code ec;
    std::filesystem::create_directories(eng::DataFolder(), ec);
    const std::string logFile = (eng::DataFolder() / "throng.log").string();
    if (!RouteLog(options, logFile)) eng::Log::Warning("cannot write the log file " + logFile);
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
    Session session(options, WindowPlatform(options));
    if (!session.error().empty()) {
        std::cerr << "throng: " << session.error() << "\n";
        return 2;
    }

    eng::FrameStats stats;
    // The window runs until it is closed, or for the frames or seconds asked for.
    const bool limited = options.frames > 0 || options.seconds > 0;
    auto last = std::chrono::steady_clock::now();
    while (!window.shouldClose() && !(limited && session.Finished())) {
        window.PollInput();
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        eng::Vec2 size = window.framebufferSize();
        const int counted = stats.frames();
        PlayAndPrepare(session, *renderer, dt, size, options.stats ? &stats : nullptr);
        auto drawStart = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuMs();
        eng::RenderTarget::BindScreen();
        renderer->Submit();
        window.Swap();
        if (stats.frames() > counted)
            stats.AddDraw(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawStart)
                    .count(),
                ProcessCpuMs() - cpuStart);
        // Vsync paces a real display; the game's own frame rate caps the rest (e.g. under Xvfb).
        if (eng::Application::targetFrameRate > 0)
            std::this_thread::sleep_until(
                now + std::chrono::duration<double>(1.0 / eng::Application::targetFrameRate));
    }
    if (options.stats) std::printf("%s", stats.Report().c_str());
    return 0;
}
}  // namespace

// A headless run keeps progress in memory unless --store names a file, and renders its sound,
// in game time, to the --audio-out WAV.
Platform HeadlessPlatform(const AppOptions& options) {
    Platform p;
    if (!options.store.empty()) p.store = std::make_unique<eng::SqliteStore>(options.store);
    if (!options.audioOut.empty()) {
        std::unique_ptr<eng::OpenAlAudio> wav = eng::OpenAlAudio::OpenLoopback(kWavRate, options.audioOut);
        if (!wav->writingWav()) p.error = "cannot write the sound file " + options.audioOut;
        eng::OpenAlAudio* out = wav.get();
        p.frameDone = [out](float dt) { out->RenderFrame(dt); };
        p.close = [out, file = options.audioOut]() -> std::string {
            return out->Close() ? "" : "the sound file " + file + " could not be written completely";
        };
        p.speakers = std::move(wav);
    }
    return p;
}

int RunFrontEnd(const AppOptions& options) {
    if (!options.screenshot.empty()) return RunScreenshot(options);
    if (!options.headless && HasDisplay()) return RunWindow(options);
    return RunHeadless(options, HeadlessPlatform(options));
}

}  // namespace app
