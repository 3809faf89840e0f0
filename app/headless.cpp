/*
 * Runs a session to its end as fast as the machine allows, moving the game on by the same frame
 * time on each pass whatever the clock says. Progress goes to stderr and the closing summary to
 * stdout, so the two can be separated. The exit code is 2 when the session cannot start, 1 when
 * its outputs cannot be completed and 0 otherwise.
 */
#include "app/headless.hpp"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/desktop_renderer.hpp"
#include "app/log_route.hpp"
#include "app/scenes.hpp"
#include "app/session.hpp"
#include "engine/flow/time.hpp"

namespace app {

int RunHeadless(const AppOptions& options, Platform platform) {
    // Comes before the session is built so that lines logged during its start already follow the
    // options.
    RouteLog(options);
    Session session(options, std::move(platform));
    if (!session.error().empty()) {
        std::cerr << "throng: " << session.error() << "\n";
        return 2;
    }
    auto wallStart = std::chrono::steady_clock::now();
    double nextProgress = 10.0;
    const float dt = static_cast<float>(options.frameTime);
    // With --stats every frame's picture is prepared as well (nothing is drawn), to measure it.
    std::unique_ptr<eng::Renderer> renderer = options.stats ? MakeGameRenderer() : nullptr;
    eng::FrameStats stats;
    const eng::Vec2 size{static_cast<float>(options.width), static_cast<float>(options.height)};
    while (!session.Finished()) {
        if (renderer)
            PlayAndPrepare(session, *renderer, dt, size, &stats);
        else
            session.Frame(dt);
        if (!options.quiet && eng::Time::time >= nextProgress) {
            nextProgress += 10.0;
            std::fprintf(stderr, "[%7.1f s] %s\n", eng::Time::time, SummaryLine(session).c_str());
        }
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Has to be written before CloseOutputs below ends the report.
    session.report().Write("run_end", {{"frames", static_cast<int>(session.frames())}});
    std::printf("headless run: %llu frames, %.1f s of game time in %.2f s; %s; %d report events\n",
                static_cast<unsigned long long>(session.frames()), eng::Time::time, wall,
                SummaryLine(session).c_str(), session.report().events());
    if (renderer) std::printf("%s", stats.Report().c_str());
    // An empty string means success; anything else is the message to show.
    if (std::string failed = session.CloseOutputs(); !failed.empty()) {
        std::cerr << "throng: " << failed << "\n";
        return 1;
    }
    return 0;
}

}  // namespace app
