/*
 * Turns the live state of the arena's crowds into report events by comparing unit counts from one
 * frame to the next. Observe adds crowds it has not met to a watch list, drops entries whose crowd
 * has gone and sums the changes; when game time reaches the next full second, Flush writes the
 * sums and zeroes them. Each entry keeps its own copy of the crowd's name, so an elimination can
 * still be named afterwards.
 */
#include "app/arena_observer.hpp"

#include <cmath>

#include "engine/flow/time.hpp"
#include "game/crowd/game_manager.hpp"
#include "game/crowd/player_parent.hpp"
#include "game/pickups/eat_trigger.hpp"

namespace app {

std::string ArenaObserver::CrowdName(const game::CrowdControl& crowd) { return crowd.gameObject()->name; }

// The food counter runs for the whole process; a run counts from where it stood at its start.
ArenaObserver::ArenaObserver() : foodSeen_(game::EatTrigger::eatenCount()) {}

void ArenaObserver::Observe(Report& report, bool arenaOver) {
    // The rosters' registry reaches every crowd without walking the scene.
    std::vector<std::pair<game::CrowdControl*, bool>> crowds;  // with whether it is the player's
    if (game::GameManager* gm = game::GameManager::instance.get())
        for (auto& roster : gm->playerParentCsList)
            if (roster && roster->_crowdControl)
                crowds.emplace_back(roster->_crowdControl.get(),
                                    roster->gameObject()->CompareTag("MainUnits"));
    for (auto [c, player] : crowds) {
        bool known = false;
        for (auto& w : watched_) known = known || w.crowd.get() == c;
        // The current count becomes the starting point, so the units a crowd already has when
        // first met are not reported as a gain.
        if (!known)
            watched_.push_back(
                {eng::Ref<game::CrowdControl>(c), CrowdName(*c), c->UnitCount(), 0, 0, player});
    }
    for (auto it = watched_.begin(); it != watched_.end();) {
        if (!it->crowd) {
            if (!arenaOver) {
                report.Write("crowd_eliminated", {{"crowd", it->name}});
                ++eliminated_;
            }
            // Without this the crowds event would go on listing the last size of a crowd that is
            // gone.
            sizes_.erase(it->name);
            it = watched_.erase(it);
            continue;
        }
        int now = it->crowd->UnitCount();
        // Rises and falls add up separately: 10 units going to 14 and then to 11 give 4 gained and
        // 3 lost, not a net 1.
        if (now > it->last)
            it->gained += now - it->last;
        else
            it->lost += it->last - now;
        it->last = now;
        sizes_[it->name] = now;
        ++it;
    }
    // Summed frame times can land a hair under a whole second; the small tolerance keeps the
    // summary from slipping a frame.
    if (eng::Time::time + 1e-9 >= nextSecond_) {
        // Stepping from the old mark rather than from the current time keeps the marks on whole
        // seconds.
        nextSecond_ += 1.0;
        Flush(report);
    }
}

void ArenaObserver::Flush(Report& report) {
    int64_t eaten = game::EatTrigger::eatenCount();
    if (eaten != foodSeen_) report.Write("food_eaten", {{"count", static_cast<int>(eaten - foodSeen_)}});
    foodSeen_ = eaten;
    for (auto& w : watched_) {
        if (w.gained) report.Write("unit_gained", {{"crowd", w.name}, {"count", w.gained}});
        if (w.lost) report.Write("unit_lost", {{"crowd", w.name}, {"count", w.lost}});
        w.gained = w.lost = 0;
    }
    if (sizes_.empty()) return;
    eng::TelemetryFields sizes;
    for (auto& [name, n] : sizes_) sizes.emplace_back(name, n);
    // Millimetres are enough and keep reports byte-identical across runs.
    auto mm = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    Report::NumberLists where;
    for (auto& w : watched_)
        if (w.player && w.crowd) {
            const eng::Vec3 p = w.crowd->transform()->position();
            where.push_back({"player_xz", {mm(p.x), mm(p.z)}});
        }
    report.WriteNested("crowds", "sizes", sizes, where);
}

}  // namespace app
