// The arena in steady state for benchmarks: six crowds (or as many as asked) of a given size
// circling the middle with their edges overlapping their neighbours', walked at the same speed
// whatever their size, so that units meet and part as often per unit. Equal crowds tie on every
// contact, so frames do the full contact work without the crowds changing size.
#pragma once

#include <cmath>
#include <vector>

#include "app/session.hpp"
#include "engine/flow/time.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/crowd/game_manager.hpp"
#include "game/crowd/player_parent.hpp"
#include "game/match/scene_indices.hpp"
#include "game/match/ui_functions.hpp"
#include "game/opponents/ai_crowd_movement.hpp"

namespace bench {

class ArenaScene {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    ArenaScene(int crowdsWanted, int units)
        : ring_(kRingRadius * std::sqrt(static_cast<float>(units) / kRingUnits)),
          session_(Options(crowdsWanted, units), app::HeadlessPlatform(Options(crowdsWanted, units))) {
        session_.scene().LoadSceneNow(game::kGameScene);
        session_.Frame(kDt);  // everything starts
        // The match starts as from the start panel (the pools fill); then the bench steers.
        if (auto* ui = session_.scene().FindObjectOfType<game::UIFunctions>()) ui->StartGame();
        session_.scene().Frame(kDt);  // with the opponents under way, the start panel's labels go
        for (auto* ai : session_.scene().FindObjectsOfType<game::AICrowdMovement>()) ai->_isStopped = true;
        for (auto& roster : game::GameManager::instance->playerParentCsList)
            if (roster && roster->_crowdControl) crowds_.emplace_back(roster->_crowdControl.get());
        // Walk into the overlap until the formations have settled.
        const int settleFrames = kSettleFramesPerRingUnits * units / kRingUnits;
        for (int i = 0; i < settleFrames; ++i) Frame();
    }

    /// One frame of the scene with the crowds steered along the ring.
    void Frame() {
        for (size_t i = 0; i < crowds_.size(); ++i) {
            if (!crowds_[i]) continue;
            float a = static_cast<float>(eng::Time::time * kWalkSpeed / ring_ +
                                         i * 2.0 * eng::Mathf::PI / crowds_.size());
            crowds_[i]->transform()->SetPosition({std::cos(a) * ring_, 0, std::sin(a) * ring_});
        }
        session_.scene().Frame(kDt);
    }

    app::Session& session() { return session_; }
    int UnitCount() const {
        int total = 0;
        for (auto& c : crowds_) total += c ? c->UnitCount() : 0;
        return total;
    }

private:
    // A 700-unit formation reaches about 14 from its node: neighbours on this ring overlap by a
    // few rows. A formation's reach grows with the square root of its units, and the ring with it.
    static constexpr float kRingRadius = 26;
    static constexpr int kRingUnits = 700;
    // Units per second along the ring, as crowds walk at their own pace whatever their size.
    static constexpr double kWalkSpeed = 0.15 * kRingRadius;
    // A formation takes longer to settle the more units walk out to its points.
    static constexpr int kSettleFramesPerRingUnits = 240;

    static app::AppOptions Options(int crowds, int units) {
        app::AppOptions options;
        options.headless = true;
        options.stressCrowds = crowds;
        options.stressUnits = units;
        return options;
    }

    float ring_;
    app::Session session_;
    std::vector<eng::Ref<game::CrowdControl>> crowds_;
};

}  // namespace bench
