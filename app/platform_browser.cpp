// The browser front end: the game on the page's canvas, one frame per animation frame. The page
// passes its options as the program's arguments (?stress=6x700 -> --stress 6x700), and every
// report event reaches the page's window.throng.events.
#include <iostream>
#include <memory>

#include "app/desktop_renderer.hpp"
#include "app/log_route.hpp"
#include "app/platform.hpp"
#include "app/session.hpp"
#include "engine/backends/browser/canvas_window.hpp"
#include "engine/backends/browser/page.hpp"
#include "engine/backends/browser/text_field_overlay.hpp"
#include "engine/backends/web/web_audio.hpp"
#include "engine/backends/web/web_haptics.hpp"
#include "engine/backends/web/web_store.hpp"
#include "engine/core/log.hpp"
#include "engine/flow/time.hpp"
#include "engine/io/key_value_store.hpp"
#include "engine/render/gl_device.hpp"

namespace app {

namespace {

// Progress in the page's storage, sound through Web Audio, pulses through the vibration API.
Platform PagePlatform() {
    Platform p;
    p.store = std::make_unique<eng::WebStore>();
    p.speakers = std::make_unique<eng::WebAudio>();
    p.vibrator = std::make_unique<eng::WebHaptics>();
    p.events = [](std::string_view, const std::string& line) { eng::page::PublishEvent(line); };
    return p;
}

// Everything the page plays with; it lives as long as the page.
class BrowserGame {
public:
    int Start(const AppOptions& given) {
        AppOptions options = given;
        // The console keeps warnings and errors; the game's diagnostic lines need ?verbose.
        RouteLog(options);
        std::string error;
        renderer_ = MakeGameRenderer();
        if (!window_.Open({}, &error) || !renderer_->AttachGl(&error)) return Fail(error, 3);
        eng::Log::Info("render: " + eng::GlDevice::Describe());
        const eng::Vec2 size = window_.framebufferSize();
        options.width = static_cast<int>(size.x);
        options.height = static_cast<int>(size.y);
        session_ = std::make_unique<Session>(options, PagePlatform());
        if (!session_->error().empty()) return Fail(session_->error(), 2);
        eng::page::OnVisibilityChange([this](bool visible) { OnVisibility(visible); });
        eng::page::OnLeave([] { eng::Prefs::Current().Flush(); });
        eng::page::RunOnAnimationFrames([this](double ms) { Frame(ms); });
        return 0;
    }

private:
    static int Fail(const std::string& why, int code) {
        std::cerr << "throng: " << why << "\n";
        eng::page::SignalFailure(why);
        return code;
    }

    void OnVisibility(bool visible) {
        paused_ = !visible;
        // Progress is safe before the page may be closed from the background.
        if (paused_) eng::Prefs::Current().Flush();
        lastMs_ = -1;  // the time away is no step of the game
    }

    void Frame(double ms) {
        if (paused_) return;
        // The game's own frame rate caps a faster display, as on the desktop.
        const double minMs =
            eng::Application::targetFrameRate > 0 ? 1000.0 / eng::Application::targetFrameRate : 0;
        if (lastMs_ >= 0 && ms - lastMs_ < minMs - kEarlyMs) return;
        const float dt = lastMs_ >= 0 ? static_cast<float>((ms - lastMs_) / 1000.0) : kFirstFrame;
        lastMs_ = ms;
        window_.FitBackbuffer();
        window_.PollInput();
        overlay_.BeforeFrame();
        PlayAndPrepare(*session_, *renderer_, dt, window_.framebufferSize(), nullptr);
        overlay_.AfterFrame(session_->scene(), window_);
        window_.BindBackbuffer();
        renderer_->Submit();
        if (!readySent_) {
            readySent_ = true;
            eng::page::SignalReady();
        }
    }

    // A display's frames come a little early or late; a frame up to this early still counts.
    static constexpr double kEarlyMs = 2.0;
    // The first frame, and the first after the page was away, covers one frame at 60 Hz.
    static constexpr float kFirstFrame = 1.0f / 60.0f;

    eng::CanvasWindow window_;
    std::unique_ptr<eng::Renderer> renderer_;
    std::unique_ptr<Session> session_;
    eng::TextFieldOverlay overlay_;
    double lastMs_ = -1;
    bool paused_ = false;
    bool readySent_ = false;
};

}  // namespace

int RunFrontEnd(const AppOptions& options) {
    // The page's frames call the game after main has returned, so it is never destroyed.
    static BrowserGame* game = new BrowserGame();
    return game->Start(options);
}

}  // namespace app
