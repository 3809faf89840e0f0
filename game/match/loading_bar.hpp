// The loading screen, the first scene of the build: it loads the game scene in the background and
// lets it take over once the screen has been up for at least kHoldTime seconds, so a fast load
// never flashes the screen away.
#pragma once

#include <memory>

#include "engine/scene/component.hpp"
#include "engine/scene/scene.hpp"

namespace game {

class LoadingBar : public eng::Component {
public:
    /// Least time the loading screen stays up, in seconds.
    static constexpr float kHoldTime = 3.0f;

    /// Begins the background load with activation held back, then starts the hold.
    void Start() override;

    /// The background load of the game scene; empty until the component starts.
    std::shared_ptr<eng::AsyncOperation> opeartion;

    THRONG_FIELDS()

private:
    eng::Task Hold();
};

}  // namespace game
