// Watches the arena's crowds for the report: gains and losses summed per second per crowd, the
// crowd sizes and where the player's crowd stands once a second, and eliminations as they happen.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/report.hpp"
#include "game/crowd/crowd_control.hpp"

namespace app {

class ArenaObserver {
public:
    ArenaObserver();
    /// Looks at the crowds after a frame; writes the per-second summaries when a second is full.
    /// Once the arena phase is over, crowds that go (the winner's, a scene change) are no
    /// eliminations.
    void Observe(Report& report, bool arenaOver);
    /// Crowd name -> current size, for the progress line.
    const std::map<std::string, int>& sizes() const { return sizes_; }
    int eliminated() const { return eliminated_; }

    /// The name a crowd goes by in reports: its node's name, which the match controller gives it.
    static std::string CrowdName(const game::CrowdControl& crowd);

private:
    struct Watched {
        eng::Ref<game::CrowdControl> crowd;
        std::string name;
        int last = 0, gained = 0, lost = 0;
        bool player = false;
    };
    void Flush(Report& report);

    std::vector<Watched> watched_;
    std::map<std::string, int> sizes_;
    double nextSecond_ = 1.0;
    int64_t foodSeen_;
    int eliminated_ = 0;
};

}  // namespace app
