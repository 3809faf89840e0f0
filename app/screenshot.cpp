/*
 * Plays a session without a window and saves its last frame as a PNG. The graphics are set up
 * first, then the session steps at a fixed frame time until it is finished, and the target is
 * drawn, read back and written. A graphics failure returns 3, a session failure 2 and a failed PNG
 * write 1.
 */
#include "app/screenshot.hpp"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/desktop_renderer.hpp"
#include "app/log_route.hpp"
#include "app/platform.hpp"
#include "app/session.hpp"
#include "engine/backends/desktop/offscreen_gl.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/render_target.hpp"

namespace app {

int RunScreenshot(const AppOptions& options) {
    RouteLog(options);
    std::string error;
    // The context comes first: without one there is no picture, so don't play for nothing.
    auto gl = eng::OffscreenGl::Create(&error);
    if (!gl) {
        std::cerr << "throng: " << error << "\n";
        return 3;
    }
    // Declared after the context, so the renderer and the target are destroyed while it still
    // exists.
    auto renderer = MakeGameRenderer();
    eng::RenderTarget target;
    if (!renderer->AttachGl(&error) || !target.Create(options.width, options.height, 4, &error)) {
        std::cerr << "throng: " << error << "\n";
        return 3;
    }
    Session session(options, HeadlessPlatform(options));
    if (!session.error().empty()) {
        std::cerr << "throng: " << session.error() << "\n";
        return 2;
    }
    const eng::Vec2 size{static_cast<float>(options.width), static_cast<float>(options.height)};
    const float dt = static_cast<float>(options.frameTime);
    eng::FrameStats stats;
    // When timing, every frame is prepared and drawn into the target as a window would draw it,
    // and the drawing is waited for; otherwise only the last frame is.
    do {
        if (options.stats) {
            const int counted = stats.frames();
            PlayAndPrepare(session, *renderer, dt, size, &stats);
            // Draw times are added just for frames the statistics counted, so the two stay
            // matched.
            if (stats.frames() > counted) {
                auto drawStart = std::chrono::steady_clock::now();
                const double cpuStart = ProcessCpuMs();
                target.Bind();
                renderer->Submit();
                // GL calls can return before the drawing is done; read without this wait, the
                // clock would miss much of it.
                eng::RenderTarget::Finish();
                stats.AddDraw(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawStart)
                        .count(),
                    ProcessCpuMs() - cpuStart);
            }
        } else {
            session.Frame(dt);
        }
    } while (!session.Finished());
    // With timing on, the loop has already prepared the last frame; Session::Frame alone advances
    // the game and prepares nothing to draw.
    if (!options.stats) renderer->Prepare(session.scene(), size);
    target.Bind();
    // This draw makes the picture and is not part of the timings.
    int calls = renderer->Submit();
    eng::Bitmap picture = target.Read();
    if (!eng::WritePng(options.screenshot, picture, &error)) {
        std::cerr << "throng: " << error << "\n";
        return 1;
    }
    std::printf("screenshot: %s (%dx%d, %d draw calls, %s, %s)\n", options.screenshot.c_str(), options.width,
                options.height, calls, gl->kind(), eng::GlDevice::Describe().c_str());
    if (options.stats) std::printf("%s", stats.Report().c_str());
    return 0;
}

}  // namespace app
