// Scripted players for the headless runner: each frame a bot sets the pointer before the frame runs.
#pragma once

#include <memory>
#include <string>

#include "app/options.hpp"
#include "engine/scene/scene.hpp"

namespace app {

class Bot {
public:
    virtual ~Bot() = default;
    /// Sets eng::Input for the coming frame from what the scene shows.
    virtual void Drive(eng::Scene& scene) = 0;
};

/// The bot the options name ("none" gives null: nobody touches the screen).
std::unique_ptr<Bot> MakeBot(const AppOptions& options);

}  // namespace app
