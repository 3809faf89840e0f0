// Scripted players for the headless runner: each frame a bot sets the pointer before the frame runs.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/scene.hpp"

namespace app {

class Bot {
public:
    virtual ~Bot() = default;
    /// Sets eng::Input for the coming frame from what the scene shows.
    virtual void Drive(eng::Scene& scene) = 0;
};

/// The bot named on the command line ("none" gives null: nobody touches the screen).
std::unique_ptr<Bot> MakeBot(const std::string& name);

}  // namespace app
