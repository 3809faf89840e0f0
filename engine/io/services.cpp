/*
 * Keeps the live scopes as a stack linked through outer_, with innermost() as its top; entry and
 * exit each switch the top, the telemetry listener and the input and clock state together.
 */
#include "engine/io/services.hpp"

#include "engine/flow/time.hpp"
#include "engine/io/input.hpp"

namespace eng {

namespace {
ServicesScope*& innermost() {
    static ServicesScope* scope = nullptr;
    return scope;
}

void StartFresh(Vec2 screen) {
    // Reset replaces the whole input state, screen included, so the size must be set after it.
    Input::Reset();
    Input::SetScreenSize(screen);
    Time::time = 0;
    Time::deltaTime = 0;
    Time::frameCount = 0;
    Application::targetFrameRate = -1;
}
}  // namespace

ServicesScope::ServicesScope(Services services) : services_(std::move(services)), outer_(innermost()) {
    innermost() = this;
    Telemetry::Listen(services_.telemetry);
    StartFresh(services_.screen);
}

ServicesScope::~ServicesScope() {
    innermost() = outer_;
    Telemetry::Listen(outer_ ? outer_->services_.telemetry : nullptr);
    StartFresh(outer_ ? outer_->services_.screen : Services{}.screen);
}

ServicesScope* ServicesScope::current() { return innermost(); }

}  // namespace eng
